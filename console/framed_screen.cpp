#include "console/framed_screen.h"

#include "text/utf8.h"

namespace hotel::FramedScreen {

namespace {

void sideJoint(Console& console) {
  console.colour(Colour::yellow);
  console.write("*");
  console.colour(Colour::lightRed);
  console.write("@@");
  console.colour(Colour::yellow);
  console.write("*");
  console.colour(Colour::lightGreen);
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
  const int cells = static_cast<int>(utf8::width(text));
  console.repeat(U' ', indent);
  console.write(text);
  console.repeat(U' ', kPageWidth - indent - cells);
  sideJoint(console);
}

void openLine(Console& console, std::string_view text) {
  console.colour(Colour::lightGreen);
  console.write(text);
  console.colour(Colour::lightRed);
  console.lineFeed();
  console.write("@");
  console.colour(Colour::yellow);
  console.write("*");
  console.colour(Colour::lightGreen);
}

void lines(Console& console, const Page& page, int first, int last) {
  for (int number = first; number <= last; ++number) {
    const PageLine* entry = find(page, number);
    if (entry == nullptr) {
      line(console, 0, {});
      continue;
    }
    if (entry->alert) console.colour(Colour::lightRed);
    line(console, entry->indent, entry->text);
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
