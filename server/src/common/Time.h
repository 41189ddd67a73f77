#pragma once
#include <optional>
#include <string>

namespace tovu {

// Moments travel and are stored as "YYYY-MM-DDTHH:MM:SS.mmmZ" (UTC), which
// sorts and compares correctly as text.
long long nowSeconds();
std::string nowIso();
std::string isoFromSeconds(long long epochSeconds);
// Parses ISO 8601 ("2026-01-02", "2026-01-02T03:04", "...:05.123+05:00", "...Z");
// a moment without offset is taken in the service's zone offset.
std::optional<std::string> canonicalMoment(const std::string& text, int zoneOffsetMinutes);
// "YYYY-MM-DD" validated; the start of that day in the zone, as a canonical moment.
std::optional<std::string> dayStart(const std::string& day, int zoneOffsetMinutes, int addDays = 0);
// A real calendar day of the years 1900 to 2999.
bool isValidDay(const std::string& day);
// The zone in which days of filters and reports are counted (minutes east of UTC).
void setServiceZoneOffset(int minutes);
int serviceZoneOffset();

}  // namespace tovu
