// The string constants the game names tags, layers, haptic presets and save keys with.
// Every value is compared exactly, case included.
#pragma once

// Gathers text identifiers as compile-time constants, so callers share one spelling and need no
// instance or set-up. Each constant is a pointer to a literal, so == between two of them compares
// addresses; compare the characters instead, for example through std::string_view. The nested
// structs scope the tile tag and the haptic names, while the rest sit flat and mostly rely on a
// prefix.
struct Keys {
    struct Tags {
        static constexpr const char* TILE = "Tile";
    };
    struct Haptics {
        static constexpr const char* SCREW = "Screw";
        static constexpr const char* BLOCKED = "Blocked";  // a tap on what cannot move yet
    };

    static constexpr const char* ANIM_RUN = "Run";
    static constexpr const char* ANIM_IDLE = "Idle";
    static constexpr const char* ANIM_MODE = "AnimMode";
    static constexpr const char* RESOURCES_PATH_OBJECT_NAME = "";

    static constexpr const char* TAG_UNTAGGED = "Untagged";
    static constexpr const char* TAG_PLAYER = "Player";
    static constexpr const char* TAG_FINISH = "Finish";
    static constexpr const char* TAG_RESPAWN = "Respawn";
    static constexpr const char* TAG_EDITOR_ONLY = "EditorOnly";
    static constexpr const char* TAG_MAIN_CAMERA = "MainCamera";

    static constexpr const char* LAYER_DEFAULT = "Default";
    static constexpr const char* LAYER_TRANSPARENT_FX = "TransparentFX";
    // The text has a space where the constant's name has an underscore.
    static constexpr const char* LAYER_IGNORE_RAYCAST = "Ignore Raycast";
    static constexpr const char* LAYER_WATER = "Water";
    static constexpr const char* LAYER_UI = "UI";

    // Renaming a save key's constant is harmless, but changing its text loses sight of values
    // stored under the old one. Names and texts can differ: HIGH_SCORE is stored as
    // "lastSavedBestScore".
    static constexpr const char* CURRENT_MONEY = "currentMoney";
    static constexpr const char* PLAYED_LEVEL_COUNT = "playedLevelCount";
    static constexpr const char* CURRENT_LEVEL = "currentLevel";
    static constexpr const char* IS_NOT_FIRST_OPEN = "notFirstOpen";
    static constexpr const char* HIGH_SCORE = "lastSavedBestScore";
    static constexpr const char* INTER_LEVEL_NO = "interLevelNo";
    static constexpr const char* TIME_SPENT_EVENT_SAVE_KEY = "timeSpentEvent";
    static constexpr const char* WATCHED_REWARDED_COUNT_SAVE_KEY = "watchedRewardedCountSaveKey";
    static constexpr const char* WATCHED_INTER_COUNT_SAVE_KEY = "watchedInterCountSaveKey";
    static constexpr const char* LIFE_TIME_ELAPSED_TIME_SAVE_KEY = "lifeTimeElapsedTimeSaveKey";

    static constexpr const char* EDITOR = "Editor";
    static constexpr const char* DEFAULT = "Default";
    static constexpr const char* SOUNDS_ENABLED = "SoundsEnabled";
    // The text has a plural "Vibrations" that the constant's name lacks.
    static constexpr const char* VIBRATION_ENABLED = "VibrationsEnabled";
};
