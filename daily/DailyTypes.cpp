/*
 * Ties the names used in content to the fields of the daily reward, panel and behaviour, and
 * registers the methods that buttons call.
 */
#include "daily/DailyTypes.h"

#include "daily/DailyPanelView.h"
#include "daily/DailyPlay.h"
#include "daily/DailyReward.h"
#include "economy/CurrencyPanelView.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/MethodRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Daily {

ENGINE_ASSET(DailyReward, "DailyReward") {
    // Content refers to the quoted name, so changing it breaks content that uses it.
    type.Field("gold", &DailyReward::gold);
}

ENGINE_COMPONENT(DailyPanelView, "DailyPanelView") {
    type.Field("progressFill", &DailyPanelView::progressFill);
    type.Field("caption", &DailyPanelView::caption);
    type.Field("streakText", &DailyPanelView::streakText);
}

ENGINE_COMPONENT(DailyPlay, "DailyPlay") {
    type.Field("panel", &DailyPlay::panel);
    type.Field("wonGold", &DailyPlay::wonGold);
    type.Field("reward", &DailyPlay::reward);
}
// The two buttons reach these by name, so a rename must be matched in the content.
ENGINE_REGISTER_METHOD(DailyPlay, Open);
ENGINE_REGISTER_METHOD(DailyPlay, Close);

void RegisterDailyContentTypes() {
    ENGINE_LINK_CONTENT_TYPE(DailyReward);
    ENGINE_LINK_CONTENT_TYPE(DailyPanelView);
    ENGINE_LINK_CONTENT_TYPE(DailyPlay);
}

}  // namespace Daily
