#pragma once
// The settings the ad policy and its panels read: the game manager's settings asset, else the loaded
// asset, else the code defaults.

namespace Tovan {
class GameSettings;
}

const Tovan::GameSettings& PolicySettings();
