// The daily board's content types: the board behind the Daily button, its panel and its
// reward.
#pragma once

namespace Daily {

void RegisterDailyContentTypes();

}  // namespace Daily
