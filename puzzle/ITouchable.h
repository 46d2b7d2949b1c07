// ITouchable: what a tap on the board reaches (screws, in this game).
#pragma once

class ITouchable {
public:
    virtual ~ITouchable() = default;
    virtual void OnTouch() = 0;
};
