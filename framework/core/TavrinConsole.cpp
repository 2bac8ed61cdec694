/*
 * Passes a line to the observers before showing it, and flushes each one so none waits in a
 * buffer.
 */
#include "framework/core/TavrinConsole.h"

#include <cstdio>

#include "engine/core/Log.h"

void TavrinConsole::Write(Channel channel, std::string_view line) {
  engine::log::Publish(line);
  Show(channel, line);
}

void TavrinConsole::Show(Channel channel, std::string_view line) {
  std::FILE* stream = channel == Channel::Log ? stdout : stderr;
  std::fwrite(line.data(), 1, line.size(), stream);
  std::fputc('\n', stream);
  std::fflush(stream);
}
