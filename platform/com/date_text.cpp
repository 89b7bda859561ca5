// DATE text in the en-US form: "M/D/YYYY h:mm:ss AM". A DATE counts days from 1899-12-30;
// its fraction is the time of day, also for the days before (so -1.25 is 12/29/1899 6:00 AM).
#include <cmath>
#include <cstdio>

#include "number_text.h"

namespace winplat::detail {
namespace {

constexpr double kMinDate = -657434.0;   // 1/1/100
constexpr double kMaxDate = 2958466.0;   // 1/1/10000, exclusive
constexpr int64_t kEpochOffset = 25569;  // days from 1899-12-30 to 1970-01-01

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int* y, unsigned* m, unsigned* d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  *d = doy - (153 * mp + 2) / 5 + 1;
  *m = mp < 10 ? mp + 3 : mp - 9;
  *y = static_cast<int>(static_cast<int64_t>(yoe) + era * 400 + (*m <= 2));
}

unsigned DaysInMonth(int y, unsigned m) {
  static const unsigned kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  return m == 2 && leap ? 29 : kDays[m - 1];
}

struct Cursor {
  const OLECHAR* p;
  const OLECHAR* end;
  void SkipBlanks() {
    while (p < end && (*p == ' ' || *p == '\t')) ++p;
  }
  // Reads 1 to 4 decimal digits; `digits` receives how many.
  bool Number(int* v, int* digits) {
    int n = 0, value = 0;
    while (p < end && *p >= '0' && *p <= '9' && n < 5) value = value * 10 + (*p++ - '0'), ++n;
    *v = value;
    *digits = n;
    return n > 0 && n <= 4;
  }
  bool Take(OLECHAR c) {
    if (p < end && *p == c) return ++p, true;
    return false;
  }
  bool TakeLetter(char lower) {
    if (p < end && (*p == lower || *p == lower - 32)) return ++p, true;
    return false;
  }
};

// Reads "M/D/YYYY" or "YYYY-MM-DD" into days since 1899-12-30.
bool ParseDatePart(Cursor& c, int64_t* days) {
  int a, b, y, na, nb, ny;
  if (!c.Number(&a, &na)) return false;
  const OLECHAR sep = c.p < c.end ? *c.p : 0;
  if (sep != '/' && sep != '-') return false;
  ++c.p;
  if (!c.Number(&b, &nb) || !c.Take(sep) || !c.Number(&y, &ny)) return false;
  int year, month, day;
  if (na == 4) {
    year = a, month = b, day = y;
  } else {
    month = a, day = b, year = y;
    if (ny <= 2) year += year < 30 ? 2000 : 1900;
  }
  if (month < 1 || month > 12 || day < 1 || year < 100 ||
      static_cast<unsigned>(day) > DaysInMonth(year, month))
    return false;
  *days = DaysFromCivil(year, month, day) + kEpochOffset;
  return true;
}

// Reads "h:mm[:ss] [AM|PM]" into seconds since midnight.
bool ParseTimePart(Cursor& c, int* seconds) {
  int h, m, s = 0, n;
  if (!c.Number(&h, &n) || n > 2 || !c.Take(':') || !c.Number(&m, &n) || n != 2) return false;
  if (c.Take(':') && (!c.Number(&s, &n) || n != 2)) return false;
  c.SkipBlanks();
  if (c.TakeLetter('a') || c.TakeLetter('p')) {
    const bool pm = c.p[-1] == 'p' || c.p[-1] == 'P';
    c.TakeLetter('m');
    if (h < 1 || h > 12) return false;
    h = h % 12 + (pm ? 12 : 0);
  }
  if (h > 23 || m > 59 || s > 59) return false;
  *seconds = h * 3600 + m * 60 + s;
  return true;
}

}  // namespace

bool FormatDate(double date, char* buf, int* len) {
  if (!(date >= kMinDate && date < kMaxDate)) return false;
  int64_t days = static_cast<int64_t>(std::trunc(date));
  int64_t seconds = static_cast<int64_t>(std::llround(std::fabs(date - std::trunc(date)) * 86400));
  if (seconds >= 86400) {
    seconds = 0;
    ++days;
  }
  int n = 0;
  if (days != 0) {
    int y;
    unsigned m, d;
    CivilFromDays(days - kEpochOffset, &y, &m, &d);
    n += std::snprintf(buf + n, 64 - n, "%u/%u/%d", m, d, y);
  }
  if (seconds != 0 || days == 0) {
    const int h = static_cast<int>(seconds / 3600);
    const int mi = static_cast<int>(seconds / 60 % 60);
    const int s = static_cast<int>(seconds % 60);
    n += std::snprintf(buf + n, 64 - n, "%s%d:%02d:%02d %s", n ? " " : "",
                       h % 12 == 0 ? 12 : h % 12, mi, s, h < 12 ? "AM" : "PM");
  }
  *len = n;
  return true;
}

bool ParseDate(const OLECHAR* text, size_t len, double* out) {
  if (!text) return false;
  const OLECHAR* end = text;
  while (static_cast<size_t>(end - text) < len && *end) ++end;
  Cursor c{text, end};
  c.SkipBlanks();
  int64_t days = 0;
  int seconds = 0;
  const Cursor start = c;
  const bool haveDate = ParseDatePart(c, &days);
  if (!haveDate) c = start;
  c.SkipBlanks();
  const bool haveTime = c.p < c.end && ParseTimePart(c, &seconds);
  c.SkipBlanks();
  if ((!haveDate && !haveTime) || c.p != c.end) return false;
  const double frac = seconds / 86400.0;
  *out = days < 0 ? static_cast<double>(days) - frac : static_cast<double>(days) + frac;
  return true;
}

}  // namespace winplat::detail
