#include "console/columns.h"

#include <algorithm>
#include <cstddef>

#include "console/page.h"
#include "text/utf8.h"

namespace hotel {

namespace {

constexpr char32_t kStandIn = 0xFFFD;

// A value comes from a data file that anyone may have edited: a control
// character would reach the terminal as a command, a wide one would shift
// the frame. Each shows as the stand-in for an unreadable character.
char32_t shown(char32_t cp) {
  return utf8::isControl(cp) || !utf8::takesOneCell(cp) ? kStandIn : cp;
}

// Adds one value at its column; `cells` is the width of the line so far.
// A column that starts inside the one before is left out.
void place(std::string& line, std::size_t& cells, const Column& column, std::string_view value) {
  const auto start = static_cast<std::size_t>(std::clamp(column.position, 0, kPageWidth));
  const auto end = static_cast<std::size_t>(std::clamp(column.position + column.width, 0, kPageWidth));
  if (start < cells || start >= end) return;
  line.append(start - cells, ' ');
  cells = start;
  const std::size_t cut = column.marksCut && utf8::width(value) > end - start ? end - 1 : end;
  std::size_t pos = 0;
  for (; pos < value.size() && cells < cut; ++cells) utf8::append(line, shown(utf8::next(value, pos)));
  if (cut < end) {
    line += kCutMark;
    ++cells;
  }
}

}  // namespace

std::string columnLine(std::span<const Column> columns, std::span<const std::string> values) {
  std::string line;
  std::size_t cells = 0;
  for (std::size_t i = 0; i < columns.size() && i < values.size(); ++i) place(line, cells, columns[i], values[i]);
  return line;
}

std::string headingLine(std::span<const Column> columns) {
  std::string line;
  std::size_t cells = 0;
  for (const Column& column : columns) place(line, cells, column, column.heading);
  return line;
}

}  // namespace hotel
