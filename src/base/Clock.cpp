#include "base/Clock.h"

#include <ctime>

namespace km391 {
namespace {
std::function<CivilDate()>& todaySource()
{
    static std::function<CivilDate()> source;
    return source;
}
std::function<void()>& eventPump()
{
    static std::function<void()> pump;
    return pump;
}
} // namespace

CivilDate Today()
{
    if (todaySource())
        return todaySource()();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return CivilDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

void SetTodaySource(std::function<CivilDate()> source)
{
    todaySource() = std::move(source);
}

void PumpEvents()
{
    if (eventPump())
        eventPump()();
}

void SetEventPump(std::function<void()> pump)
{
    eventPump() = std::move(pump);
}

} // namespace km391
