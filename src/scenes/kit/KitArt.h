#pragma once
// The UI kit's drawn art as SVG text: backgrounds, panels, chunky buttons, icons and the logo's tiara.
// Sizes are the SVG's own units; the sprite cache draws them at the screen's resolution.

#include <string>

namespace kit::art {

/// `body` inside an <svg> of w x h units.
std::string Svg(int w, int h, const std::string& body);
/// A soft shadow without filters: rounded rectangles growing and fading.
std::string SoftShadow(float x, float y, float w, float h, float r, int layers, float spread,
                       const char* colour, float opacity);

std::string Background();                                                        // 1080 x 1920
std::string Panel();                                                             // 240 x 240, sliced 100
std::string ChunkyButton(const char* top, const char* bottom, const char* lip);  // 200 x 160, sliced 76/70
std::string PlayMark();                                                          // 100 x 100
std::string Ruby();                                                              // 100 x 90
std::string Pill();                                                              // 120 x 80, sliced 40
std::string Pill(const char* fill, const char* stroke);                          // the same, coloured
std::string Plate(const char* top, const char* bottom);                          // the same, glossy
std::string BarTrack();                                                          // 120 x 60, sliced 30
std::string BarFill(int w, int h);        // w x h, to be drawn unstretched
std::string Tiara();                      // 300 x 160
std::string Sparkle(const char* colour);  // 100 x 100
std::string RoundButton(const char* top, const char* bottom, const char* lip);  // 120 x 120
std::string Gear();                                                             // 100 x 100
std::string WiFiLost();                                                         // 200 x 200
std::string NoVideo();                                                          // 200 x 200
std::string SwitchTrack();                                                      // 120 x 60, sliced 30
std::string SwitchFill();                                                       // 120 x 60, sliced 30
std::string Knob();                                                             // 60 x 60
std::string TovanWordmark();                                                    // 600 x 220
std::string Card();                                                             // 120 x 120, sliced 40
std::string Field();                                                            // 120 x 80, sliced 38
std::string Well();                                                             // 120 x 120, sliced 44
std::string Chevron(bool left);                                                 // 100 x 100

}  // namespace kit::art
