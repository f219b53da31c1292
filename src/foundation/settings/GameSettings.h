#pragma once
// The game's tunable values. Each field is named like its remote-configuration key. Later layers win:
// these code defaults, the asset in the game's data, the player's "GameSettings.json", remote values.

#include <string>

#include "foundation/singleton/SingletonAsset.h"
#include "foundation/util/JsonFields.h"

namespace Tovan {

class GameSettings : public Utilities::SingletonAsset<GameSettings> {
  public:
    static constexpr const char* kFileName = "GameSettings.json";

    int inter_ad_countdown = 40;  // seconds between full-screen ads, and after launch before the first
    int appopen_ad_countdown = 20;
    bool inter_ad_game_play = true;
    bool inter_ad_customize = true;
    bool native_ad = true;
    bool show_popup_reward = true;
    int time_to_show_popup_reward = 3;  // games between pre-battle reward popups (0 never, -1 every game)
    int time_to_show_win_popup_reward = 3;
    bool native_game_play = true;
    bool native_customize = true;
    bool native_queen = true;
    int level_active_daily = 2;
    int level_active_online = 2;
    int level_active_achievement = 3;
    int level_active_rating_app = 1;
    int level_active_rating_app_circle_show = 5;
    bool active_rating_app = true;
    bool check_internet_login_time = true;
    int native_ad_reload_countdown = 30;
    bool active_app_open_ad_login_app = false;
    bool active_app_open_ad_switch_app = false;
    int level_active_inter_ad = 2;
    bool enable_UMP = false;
    int play_count_show_banner_map = 3;
    std::string gameName;     // the app's name, set when the asset is loaded
    std::string gameVersion;  // the app's version, likewise

    std::string FileName() const override { return kFileName; }

  protected:
    void OnEnable() override;
    /// A settings file written by an older version keeps its stored name and version out.
    void AfterLoad() override;
};
JSON_FIELDS(GameSettings, inter_ad_countdown, appopen_ad_countdown, inter_ad_game_play, inter_ad_customize,
            native_ad, show_popup_reward, time_to_show_popup_reward, time_to_show_win_popup_reward,
            native_game_play, native_customize, native_queen, level_active_daily, level_active_online,
            level_active_achievement, level_active_rating_app, level_active_rating_app_circle_show,
            active_rating_app, check_internet_login_time, native_ad_reload_countdown,
            active_app_open_ad_login_app, active_app_open_ad_switch_app, level_active_inter_ad, enable_UMP,
            play_count_show_banner_map, gameName, gameVersion)

/// The app's product name and version.
const char* ProductName();
const char* ProductVersion();

}  // namespace Tovan
