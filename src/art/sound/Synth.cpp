/*
 * Renders JSON sound recipes to stereo clips by adding up simple oscillator voices. An effect is a
 * list of voices parsed straight from its recipe, while music is laid out bar by bar from chords,
 * drum patterns and tune lines. Both build Voice values and render them into one Mix, which
 * becomes the clip at the end. Each call makes its own Mix and Noise, so calls share no changing
 * state. A timed clip goes through the same voices but counts only their length. Several kinds of
 * bad recipe value throw, and the caller has to catch.
 */
#include "art/sound/Synth.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <numbers>
#include <stdexcept>

namespace art {
namespace {

constexpr float kRate = eng::AudioClip::kSampleRate;
constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

// A tiny deterministic noise source, so that a recipe always gives the same clip.
struct Noise {
    // Must not be zero, because the shifts and xors below would then give zero for ever. Next
    // scales the state to between -1 and 1.
    std::uint32_t state = 0x9e3779b9u;
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
};

enum class Wave { Sine, Triangle, Square, Saw, Noise };

Wave ParseWave(const std::string& w) {
    if (w == "sine") return Wave::Sine;
    if (w == "triangle") return Wave::Triangle;
    if (w == "square") return Wave::Square;
    if (w == "saw") return Wave::Saw;
    if (w == "noise") return Wave::Noise;
    throw std::invalid_argument("wave: unknown '" + w + "'");
}

// Phase counts cycles, not radians, and only its fraction matters: 3.25 becomes 0.25, where a sine
// peaks at 1 and a triangle crosses 0. Noise ignores the phase, so pitch has no effect on it.
float Oscillator(Wave w, float phase, Noise& noise) {
    float p = phase - std::floor(phase);
    switch (w) {
        case Wave::Sine:
            return std::sin(kTau * p);
        case Wave::Triangle:
            return 4.0f * std::abs(p - 0.5f) - 1.0f;
        case Wave::Square:
            return p < 0.5f ? 0.8f : -0.8f;
        case Wave::Saw:
            return 2.0f * p - 1.0f;
        case Wave::Noise:
            return noise.Next();
    }
    return 0;
}

// One-pole low-pass; cheap and click-free.
struct LowPass {
    float a = 1, y = 0;
    // A cutoff of zero or less means no filter: a becomes 1 and the output equals the input.
    // Otherwise a lower cutoff makes y follow the input more slowly.
    void Set(float cutoff) { a = cutoff <= 0 ? 1.0f : 1.0f - std::exp(-kTau * cutoff / kRate); }
    float operator()(float x) { return y += a * (x - y); }
};

// Loudness over time in seconds: up to 1 in attack, towards sustain in decay, level in hold, down
// to 0 in release. With attack 0.1, decay 0.2 and sustain 0.5, time 0.2 is halfway through the
// decay and gives 0.75.
struct Envelope {
    float attack = 0.005f, decay = 0.1f, sustain = 0.0f, hold = 0.0f, release = 0.05f;
    float Length() const { return attack + decay + hold + release; }
    float At(float t) const {
        if (t < 0) return 0;
        if (t < attack) return t / attack;
        t -= attack;
        if (t < decay) return 1.0f + (sustain - 1.0f) * (t / decay);
        t -= decay;
        // Without sustain the decay has already reached 0, so hold and release lengthen the clip
        // but add only silence.
        if (sustain <= 0) return 0;
        if (t < hold) return sustain;
        t -= hold;
        return t < release ? sustain * (1.0f - t / release) : 0.0f;
    }
};

// What voices are rendered into: interleaved stereo that grows as needed, or, for a clip that is only
// timed, its length alone.
struct Mix {
    bool heard = true;
    std::size_t frames = 0;
    std::vector<float> out;  // frames * 2 samples when heard, else empty

    explicit Mix(Synthesis how, std::size_t length = 0) : heard(how == Synthesis::Heard), frames(length) {
        if (heard) out.assign(frames * 2, 0.0f);
    }
    std::shared_ptr<eng::AudioClip> Clip(std::string name) const {
        return heard ? eng::AudioClip::FromStereo(std::move(name), out)
                     : eng::AudioClip::Timed(std::move(name), frames);
    }
};

// Adds one voice, starting at `start` seconds, into the mix.
struct Voice {
    Wave wave = Wave::Sine;
    float freqFrom = 440, freqTo = 440;
    Envelope env;
    float gain = 0.3f;
    float pan = 0;  // -1 left, 1 right
    float lowpass = 0;
    float vibrato = 0;  // semitones
    float detune = 0;   // a second oscillator this many cents up, for width

    void Render(Mix& mix, float start, Noise& noise) const {
        const float length = env.Length();
        const auto first = static_cast<std::size_t>(start * kRate);
        const auto frames = static_cast<std::size_t>(length * kRate) + 1;
        // The length is settled before the early return, so a timed clip counts frames exactly as
        // a heard one does.
        mix.frames = std::max(mix.frames, first + frames);
        if (!mix.heard) return;
        std::vector<float>& out = mix.out;
        if (out.size() < mix.frames * 2) out.resize(mix.frames * 2, 0.0f);
        LowPass lp;
        lp.Set(lowpass);
        float phase = 0, phase2 = 0;
        // Equal-power panning: the squares of l and r add up to gain squared at any pan. The
        // centre gives each side about 0.707 of the gain, and -1 puts it all on the left.
        const float l = gain * std::sqrt(0.5f * (1.0f - pan)), r = gain * std::sqrt(0.5f * (1.0f + pan));
        const float ratio = freqFrom > 0 ? freqTo / freqFrom : 1.0f;
        for (std::size_t i = 0; i < frames; ++i) {
            float t = static_cast<float>(i) / kRate;
            // The glide is even in pitch, not in hertz: 150 to 42 passes about 79 Hz at its
            // halfway point.
            float f = freqFrom * std::pow(ratio, std::min(t / std::max(length, 1e-3f), 1.0f));
            if (vibrato > 0) f *= std::pow(2.0f, vibrato * std::sin(kTau * 5.5f * t) / 12.0f);
            // Adding up small phase steps, rather than computing phase from t, keeps the wave
            // continuous while glide and vibrato change f.
            phase += f / kRate;
            float s = Oscillator(wave, phase, noise);
            if (detune != 0) {
                phase2 += f * std::pow(2.0f, detune / 1200.0f) / kRate;
                s = 0.5f * (s + Oscillator(wave, phase2, noise));
            }
            s = lp(s) * env.At(t);
            out[(first + i) * 2] += s * l;
            out[(first + i) * 2 + 1] += s * r;
        }
    }
};

// The fallback covers only a missing key. A key that is present with another type, null included,
// throws.
float Num(const nlohmann::json& j, const char* key, float fallback) {
    if (!j.contains(key)) return fallback;
    if (!j[key].is_number()) throw std::invalid_argument(std::string(key) + ": not a number");
    return j[key].get<float>();
}

Voice ParseVoice(const nlohmann::json& v) {
    Voice voice;
    voice.wave = ParseWave(v.value("wave", std::string("sine")));
    if (v.contains("freq")) {
        const auto& f = v["freq"];
        if (f.is_number()) {
            voice.freqFrom = voice.freqTo = f.get<float>();
        } else if (f.is_array() && f.size() == 2 && f[0].is_number() && f[1].is_number()) {
            voice.freqFrom = f[0].get<float>();
            voice.freqTo = f[1].get<float>();
        } else {
            throw std::invalid_argument("freq: a number or [from, to]");
        }
    }
    // Attack, decay and release are divisors in Envelope::At, so a zero or negative value is
    // raised to 0.1 ms.
    voice.env.attack = std::max(Num(v, "attack", 0.005f), 1e-4f);
    voice.env.decay = std::max(Num(v, "decay", 0.1f), 1e-4f);
    voice.env.sustain = Num(v, "sustain", 0.0f);
    voice.env.hold = Num(v, "hold", 0.0f);
    voice.env.release = std::max(Num(v, "release", 0.05f), 1e-4f);
    voice.gain = Num(v, "gain", 0.3f);
    voice.pan = std::clamp(Num(v, "pan", 0.0f), -1.0f, 1.0f);
    voice.lowpass = Num(v, "lowpass", 0.0f);
    voice.vibrato = Num(v, "vibrato", 0.0f);
    voice.detune = Num(v, "detune", 0.0f);
    return voice;
}

// Chord symbols: root, then optional "m", "7", "maj7", "sus4".
std::vector<float> ChordTones(const std::string& chord, int octave) {
    if (chord.empty()) throw std::invalid_argument("chords: empty chord");
    // The accidental belongs to the root: "Bbm7" splits into "Bb" and "m7", and "Am" into "A" and
    // "m".
    std::size_t rootLen = chord.size() > 1 && (chord[1] == '#' || chord[1] == 'b') ? 2 : 1;
    std::string root = chord.substr(0, rootLen), quality = chord.substr(rootLen);
    float base = NoteFrequency(root + std::to_string(octave));
    if (base <= 0) throw std::invalid_argument("chords: unknown '" + chord + "'");
    std::vector<int> steps = {0, 4, 7};
    if (quality == "m")
        steps = {0, 3, 7};
    else if (quality == "7")
        steps = {0, 4, 7, 10};
    else if (quality == "m7")
        steps = {0, 3, 7, 10};
    else if (quality == "maj7")
        steps = {0, 4, 7, 11};
    else if (quality == "sus4")
        steps = {0, 5, 7};
    else if (!quality.empty())
        throw std::invalid_argument("chords: unknown '" + chord + "'");
    std::vector<float> out;
    out.reserve(steps.size());
    // Steps are semitones above the root: "Am" at octave 4 gives 440, about 523.3 and 659.3 Hz.
    // The root stays first, which the music relies on for its bass and pad panning.
    for (int s : steps) out.push_back(base * std::pow(2.0f, s / 12.0f));
    return out;
}

std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> out;
    std::string w;
    for (char c : line) {
        if (c == ' ') {
            if (!w.empty()) out.push_back(w);
            w.clear();
        } else {
            w += c;
        }
    }
    if (!w.empty()) out.push_back(w);
    return out;
}

}  // namespace

// Goes by way of the MIDI number: A4 is (4 + 1) * 12 + 9 = 69, or 440 Hz. Zero means not a note;
// callers use it both for rests and to reject chord roots.
float NoteFrequency(const std::string& name) {
    if (name.size() < 2) return 0;
    static const int semis[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    if (letter < 'A' || letter > 'G') return 0;
    int semi = semis[letter - 'A'];
    std::size_t i = 1;
    if (name[i] == '#')
        ++semi, ++i;
    else if (name[i] == 'b')
        --semi, ++i;
    if (i >= name.size()) return 0;
    int octave = 0;
    try {
        std::size_t used = 0;
        octave = std::stoi(name.substr(i), &used);
        // stoi stops at the first character it cannot use, so this count is what rejects trailing
        // text such as "C4x".
        if (used != name.size() - i) return 0;
    } catch (...) {
        return 0;
    }
    int midi = (octave + 1) * 12 + semi;
    return 440.0f * std::pow(2.0f, (midi - 69) / 12.0f);
}

void SoftLimit(std::vector<float>& stereo, float drive) {
    float peak = 0;
    for (float s : stereo) peak = std::max(peak, std::abs(s));
    if (peak <= 0) return;
    // Below 0.8 nothing changes shape; louder mixes bend smoothly towards 0.98.
    for (float& s : stereo) {
        float x = s * drive;
        float a = std::abs(x);
        if (a > 0.8f) x = std::copysign(0.8f + 0.18f * std::tanh((a - 0.8f) / 0.18f), x);
        s = x;
    }
}

std::shared_ptr<eng::AudioClip> SynthesizeEffect(const nlohmann::json& recipe, Synthesis how) {
    if (!recipe.contains("voices") || !recipe["voices"].is_array())
        throw std::invalid_argument("voices: a list is needed");
    Mix mix(how);
    Noise noise;
    for (const auto& v : recipe["voices"]) {
        Voice voice = ParseVoice(v);
        float start = Num(v, "start", 0.0f);
        if (v.contains("notes")) {
            float step = Num(v, "step", 0.1f);
            float t = start;
            for (const auto& n : v["notes"]) {
                if (!n.is_string()) throw std::invalid_argument("notes: names like \"C5\"");
                float f = NoteFrequency(n.get<std::string>());
                // A name that is no note acts as a rest: nothing is rendered, yet t still moves on
                // by step.
                if (f > 0) {
                    Voice nv = voice;
                    // Notes keep the voice's glide as a ratio: freq [400, 200] gives 0.5, so "A4"
                    // slides from 440 to 220 Hz.
                    float bend = voice.freqFrom > 0 ? voice.freqTo / voice.freqFrom : 1.0f;
                    nv.freqFrom = f;
                    nv.freqTo = f * bend;
                    nv.Render(mix, t, noise);
                }
                t += step;
            }
        } else {
            voice.Render(mix, start, noise);
        }
    }
    const float drive = Num(recipe, "gain", 1.0f);
    if (mix.heard) {
        // A short fade at the very end so that nothing clicks.
        std::vector<float>& out = mix.out;
        const std::size_t fade = std::min<std::size_t>(out.size() / 2, 64);
        // Works backwards: i = 0 is the last frame and is scaled to 0. Clips under 64 frames fade
        // over their whole length.
        for (std::size_t i = 0; i < fade; ++i) {
            float k = static_cast<float>(i) / fade;
            out[out.size() - 2 - 2 * i] *= k;
            out[out.size() - 1 - 2 * i] *= k;
        }
        SoftLimit(out, drive);
    }
    return mix.Clip(recipe.value("name", std::string("effect")));
}

std::shared_ptr<eng::AudioClip> SynthesizeMusic(const nlohmann::json& recipe, Synthesis how) {
    const float bpm = Num(recipe, "bpm", 112.0f);
    if (bpm < 40 || bpm > 240) throw std::invalid_argument("bpm: between 40 and 240");
    const float step = 60.0f / bpm / 4.0f;  // a sixteenth
    if (!recipe.contains("chords") || !recipe["chords"].is_array() || recipe["chords"].empty())
        throw std::invalid_argument("chords: a list is needed");
    std::vector<std::string> chords;
    for (const auto& c : recipe["chords"]) chords.push_back(c.get<std::string>());
    const int barsPerChord = std::max(1, recipe.value("barsPerChord", 1));
    const int repeat = std::max(1, recipe.value("repeat", 1));
    // Four chords of 2 bars, repeated twice, make 16 bars; at 120 bpm a step is 0.125 s, so the
    // loop lasts 32 s. The floors of 1 above guarantee at least one bar for the fold at the end to
    // wrap onto.
    const int bars = static_cast<int>(chords.size()) * barsPerChord * repeat;
    const float loopLength = bars * 16 * step;
    const auto loopFrames = static_cast<std::size_t>(loopLength * kRate);
    Mix mix(how, loopFrames);
    Noise noise;

    // With a voice name the part is an object of patterns, as for drums; with null the part is
    // itself the pattern, as for bass. A missing one comes back empty and is never hit.
    auto pattern = [&](const char* part, const char* voice) -> std::string {
        if (!recipe.contains(part)) return {};
        const auto& p = recipe[part];
        if (voice) return p.contains(voice) ? p[voice].get<std::string>() : std::string{};
        return p.is_string() ? p.get<std::string>() : std::string{};
    };
    const std::string kick = pattern("drums", "kick"), snare = pattern("drums", "snare"),
                      hat = pattern("drums", "hat"), clap = pattern("drums", "clap"),
                      bass = pattern("bass", nullptr);
    std::vector<std::string> tune;
    if (recipe.contains("tune"))
        for (const auto& line : recipe["tune"]) tune.push_back(line.get<std::string>());
    const float swing = Num(recipe, "swing", 0.0f);
    // Each map's tune can sing in its own voice: a triangle by default, a square's buzz, a sine's bell.
    const Wave leadWave = ParseWave(recipe.value("lead", std::string("triangle")));

    for (int bar = 0; bar < bars; ++bar) {
        const std::string& chord = chords[(bar / barsPerChord) % chords.size()];
        auto tones = ChordTones(chord, 4);
        auto bassRoot = ChordTones(chord, 2)[0];
        const float barStart = bar * 16 * step;
        // Pads: the chord held for the bar, soft and wide.
        for (float f : tones) {
            Voice pad;
            pad.wave = Wave::Saw;
            pad.freqFrom = pad.freqTo = f;
            // The parts add up to the bar plus 0.22 s, so one pad is still fading as the next
            // begins. At 240 bpm a bar lasts 1 s, which leaves a hold of 0.5 s.
            pad.env = {0.12f, 0.3f, 0.55f, 16 * step - 0.5f, 0.3f};
            pad.gain = 0.045f;
            pad.lowpass = 1400;
            pad.detune = 9;
            pad.pan = (f == tones[0]) ? -0.3f : 0.3f;
            pad.Render(mix, barStart, noise);
        }
        for (int s = 0; s < 16; ++s) {
            // Swing delays odd steps by a fraction of a step, for drums and bass only; pads and
            // tune stay on the straight grid.
            float t = barStart + s * step + ((s % 2) ? swing * step : 0.0f);
            // Short patterns repeat within the bar, so "x..." strikes on steps 0, 4, 8 and 12.
            auto hit = [&](const std::string& p) { return !p.empty() && p[s % p.size()] == 'x'; };
            if (hit(kick)) {
                Voice v{Wave::Sine, 150, 42, {0.002f, 0.22f, 0, 0, 0.02f}, 0.55f};
                v.Render(mix, t, noise);
            }
            if (hit(snare)) {
                Voice body{Wave::Triangle, 220, 160, {0.001f, 0.09f, 0, 0, 0.02f}, 0.18f};
                Voice rattle{Wave::Noise, 1, 1, {0.001f, 0.14f, 0, 0, 0.03f}, 0.16f};
                rattle.lowpass = 7000;
                body.Render(mix, t, noise);
                rattle.Render(mix, t, noise);
            }
            if (hit(clap)) {
                for (int k = 0; k < 3; ++k) {
                    Voice c{Wave::Noise, 1, 1, {0.001f, 0.05f + 0.04f * k, 0, 0, 0.02f}, 0.08f};
                    c.lowpass = 5000;
                    c.Render(mix, t + 0.011f * k, noise);
                }
            }
            if (hit(hat)) {
                Voice h{Wave::Noise, 1, 1, {0.001f, 0.035f, 0, 0, 0.01f}, 0.06f};
                h.pan = 0.35f;
                h.Render(mix, t, noise);
            }
            if (hit(bass)) {
                Voice b{Wave::Saw, bassRoot, bassRoot, {0.004f, 0.18f, 0.35f, step * 0.8f, 0.06f}, 0.2f};
                b.lowpass = 600;
                b.Render(mix, t, noise);
            }
        }
        if (!tune.empty()) {
            // Each bar takes one line, starting over when the lines run out.
            auto steps = Words(tune[bar % tune.size()]);
            for (std::size_t s = 0; s < steps.size() && s < 16; ++s) {
                float f = NoteFrequency(steps[s]);
                if (f <= 0) continue;
                // Dots lengthen the note before them: in "C5 . . E5" the C5 takes 3 steps. The
                // outer loop visits those dots too, but they have no frequency and are skipped.
                std::size_t holdSteps = 1;
                while (s + holdSteps < steps.size() && steps[s + holdSteps] == ".") ++holdSteps;
                Voice lead{leadWave, f, f, {0.01f, 0.12f, 0.5f, holdSteps * step - 0.1f, 0.12f}, 0.16f};
                if (leadWave == Wave::Square || leadWave == Wave::Saw) {
                    lead.gain = 0.09f;
                    lead.lowpass = 2600;
                }
                lead.vibrato = 0.15f;
                lead.pan = -0.1f;
                lead.Render(mix, barStart + s * step, noise);
                Voice echo = lead;
                echo.gain = 0.06f;
                echo.pan = 0.5f;
                echo.Render(mix, barStart + s * step + 3 * step, noise);
            }
        }
    }
    const float drive = Num(recipe, "gain", 1.0f);
    // Ringing tails have pushed frames past the loop. Setting it back gives a timed clip the same
    // length that the resize below gives a heard one.
    mix.frames = loopFrames;
    if (mix.heard) {
        // Fold the tails that ring past the loop onto its start, so the loop point is seamless.
        std::vector<float>& out = mix.out;
        // The divisor is even, so channels stay apart: with 1000 loop frames, sample 2001 lands on
        // 1, the right side of frame 0. The limiter comes afterwards because folding makes samples
        // louder.
        for (std::size_t i = loopFrames * 2; i < out.size(); ++i) out[i % (loopFrames * 2)] += out[i];
        out.resize(loopFrames * 2);
        SoftLimit(out, drive);
    }
    return mix.Clip(recipe.value("name", std::string("music")));
}

}  // namespace art
