// GameEventHub: the static events through which level objects reach long-lived listeners.
//
// Listener lists follow engine::Event: append order, removal of every equal entry, a
// raise works on the list as it stood when it began, raises may nest, and a throwing
// listener stops the raise. Listeners subscribe in OnEnable and leave in OnDisable.
#pragma once

#include "engine/base/Event.h"

class TileController;
class ScrewController;
namespace CurrencySystem {
class CurrencySO;
}

// One class per event, named as the hub's field that holds it.
namespace GameEvents {
struct GameStartedEvent : engine::Event<> {};
struct GameSuccessEvent : engine::Event<> {};
struct GameFailedEvent : engine::Event<> {};
struct GameFinishEvent : engine::Event<> {};
struct AfterLevelLoadedEvent : engine::Event<> {};
struct GamePauseEvent : engine::Event<> {};
struct CheckLevelCompleteEvent : engine::Event<> {};
struct TileRemovedEvent : engine::Event<TileController*> {};
struct SendTileLevelListEvent : engine::Event<TileController*> {};
struct CurrencyChangedEvent : engine::Event<CurrencySystem::CurrencySO*, float> {};
struct ClickedScrewEvent : engine::Event<ScrewController*> {};
struct MouseDragEvent : engine::Event<> {};
}  // namespace GameEvents

class GameEventHub {
public:
    GameEventHub() = delete;

    static inline GameEvents::GameStartedEvent GameStartedEvent;
    static inline GameEvents::GameSuccessEvent GameSuccessEvent;
    static inline GameEvents::GameFailedEvent GameFailedEvent;
    static inline GameEvents::GameFinishEvent GameFinishEvent;
    static inline GameEvents::AfterLevelLoadedEvent AfterLevelLoadedEvent;
    static inline GameEvents::GamePauseEvent GamePauseEvent;
    static inline GameEvents::CheckLevelCompleteEvent CheckLevelCompleteEvent;
    static inline GameEvents::TileRemovedEvent TileRemovedEvent;
    static inline GameEvents::SendTileLevelListEvent SendTileLevelListEvent;
    static inline GameEvents::CurrencyChangedEvent CurrencyChangedEvent;
    static inline GameEvents::ClickedScrewEvent ClickedScrewEvent;
    static inline GameEvents::MouseDragEvent MouseDragEvent;
};

// Plain payload records for custom events; nothing in the game sends one yet.
template <class T, class U = void, class V = void>
struct SendGenericData {
    SendGenericData(T t, U u, V v)
        : Tdata(std::move(t)), Udata(std::move(u)), Vdata(std::move(v)) {}
    T Tdata;
    U Udata;
    V Vdata;
};
template <class T>
struct SendGenericData<T, void, void> {
    explicit SendGenericData(T t) : Tdata(std::move(t)) {}
    T Tdata;
};
template <class T, class U>
struct SendGenericData<T, U, void> {
    SendGenericData(T t, U u) : Tdata(std::move(t)), Udata(std::move(u)) {}
    T Tdata;
    U Udata;
};
