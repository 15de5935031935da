#include "console/framed_screen.h"

#include <algorithm>
#include <span>

#include "text/utf8.h"

namespace hotel::FramedScreen {

namespace {

// An open line runs up to column 79, one cell short of the edge.
constexpr int kOpenLineRoom = kPageWidth + 1;

void sideJoint(Console& console) {
  console.colour(Colour::yellow);
  console.write("*");
  console.colour(Colour::lightRed);
  console.write("@@");
  console.colour(Colour::yellow);
  console.write("*");
  console.colour(Colour::lightGreen);
}

// The line break of an open line and the left border of the next row.
void openEnd(Console& console) {
  console.colour(Colour::lightRed);
  console.lineFeed();
  console.write("@");
  console.colour(Colour::yellow);
  console.write("*");
  console.colour(Colour::lightGreen);
}

Colour colourAt(std::span<const ColouredPart> parts, int cell, Colour base) {
  for (const ColouredPart& part : parts) {
    if (cell >= part.from && cell < part.to) return part.colour;
  }
  return base;
}

// The text from cell `first` of its line on, each cell in the colour of the
// part it falls in, the others in `base`, which is the colour left.
void writeParts(Console& console, std::string_view text, int first, std::span<const ColouredPart> parts,
                Colour base) {
  int cell = first;
  for (std::size_t pos = 0; pos < text.size(); ++cell) {
    const std::size_t start = pos;
    utf8::next(text, pos);
    console.colour(colourAt(parts, cell, base));
    console.write(text.substr(start, pos - start));
  }
  console.colour(base);
}

// The indent and as much of the text as fits in `room` cells; returns the
// cells written.
int indented(Console& console, int indent, std::string_view text, int room,
             std::span<const ColouredPart> parts = {}, Colour base = Colour::lightGreen) {
  indent = std::clamp(indent, 0, room);
  const std::string_view shown =
      text.substr(0, utf8::prefixOfWidth(text, static_cast<std::size_t>(room - indent)));
  console.repeat(U' ', indent);
  if (parts.empty()) {
    console.write(shown);
  } else {
    writeParts(console, shown, indent, parts, base);
  }
  return indent + static_cast<int>(utf8::width(shown));
}

const PageLine* find(const Page& page, int number) {
  if (!page.ruled || (number != 2 && number != kPageLines - 1)) {
    for (const PageLine& entry : page.lines) {
      if (entry.number == number) return &entry;
    }
    return nullptr;
  }
  static constexpr PageLine kRules[] = {ruleLine(2), ruleLine(kPageLines - 1)};
  return number == 2 ? &kRules[0] : &kRules[1];
}

}  // namespace

void open(Console& console) {
  console.textMode();
  console.clear();
}

void top(Console& console) {
  console.colour(Colour::lightRed);
  console.repeat(U'@', 81);
  console.colour(Colour::yellow);
  console.repeat(U'*', 78);
  console.colour(Colour::lightRed);
  console.write("@@");
  console.colour(Colour::yellow);
  console.write("*");
  console.repeat(U' ', kPageWidth);
  sideJoint(console);
}

void line(Console& console, int indent, std::string_view text) {
  const int cells = indented(console, indent, text, kPageWidth);
  console.repeat(U' ', kPageWidth - cells);
  sideJoint(console);
}

void openLine(Console& console, std::string_view text) {
  console.colour(Colour::lightGreen);
  indented(console, 0, text, kOpenLineRoom);
  openEnd(console);
}

void lines(Console& console, const Page& page, int first, int last) {
  for (int number = first; number <= last; ++number) {
    const PageLine* entry = find(page, number);
    if (entry == nullptr) {
      line(console, 0, {});
      continue;
    }
    const Colour base = entry->alert ? Colour::lightRed : Colour::lightGreen;
    console.colour(base);
    const int room = entry->open ? kOpenLineRoom : kPageWidth;
    const int cells = indented(console, entry->indent, entry->text, room, entry->parts, base);
    if (entry->open) {
      openEnd(console);
    } else {
      console.repeat(U' ', kPageWidth - cells);
      sideJoint(console);
    }
  }
}

void bottom(Console& console) {
  console.colour(Colour::yellow);
  console.repeat(U'*', 77);
  console.colour(Colour::lightRed);
  console.write("@@");
  console.repeat(U'@', 78);
  console.carriageReturn();
}

void show(Console& console, const Page& page) {
  open(console);
  top(console);
  lines(console, page, 1, kPageLines);
  bottom(console);
}

}  // namespace hotel::FramedScreen
