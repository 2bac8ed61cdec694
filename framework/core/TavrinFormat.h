#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

/// One argument of a composite format: a number, a bool or a text. Texts are viewed, not
/// copied, so an argument lives no longer than the call it is made for.
class TavrinFormatArgument {
 public:
  TavrinFormatArgument(std::string_view text) : _value(text) {}
  TavrinFormatArgument(const std::string& text) : _value(std::string_view(text)) {}
  TavrinFormatArgument(const char* text) : _value(std::string_view(text)) {}
  TavrinFormatArgument(bool value) : _value(value) {}
  TavrinFormatArgument(float value) : _value(value) {}
  TavrinFormatArgument(double value) : _value(value) {}
  template <std::signed_integral T>
  TavrinFormatArgument(T value) : _value(static_cast<std::int64_t>(value)) {}
  template <std::unsigned_integral T>
    requires(!std::same_as<T, bool>)
  TavrinFormatArgument(T value) : _value(static_cast<std::uint64_t>(value)) {}

  /// The argument in the given format part ("" for its default text form, "F2", "X8",
  /// "N0", ...); none when the format part does not apply to it.
  std::optional<std::string> Format(std::string_view formatPart) const;

 private:
  std::variant<std::string_view, bool, float, double, std::int64_t, std::uint64_t> _value;
};

/// Composite formatting: "{index[,alignment][:format]}" items are replaced by their
/// arguments, "{{" and "}}" stand for single braces. Numbers use "." as the decimal point
/// whatever the system's language. The format parts are the standard numeric ones: D, E,
/// F, G, N, P, R and X, each with an optional precision. A float or double without a
/// format part is written in its shortest round-trip form ("0.05", "1E+20"); a bool as
/// True or False.
class TavrinFormat {
 public:
  /// The filled text; none when the format is malformed or names a missing argument.
  static std::optional<std::string> TryFormat(std::string_view format,
                                              std::span<const TavrinFormatArgument> arguments);

  template <typename... Args>
  static std::optional<std::string> TryFormat(std::string_view format, const Args&... arguments) {
    const std::array<TavrinFormatArgument, sizeof...(Args)> packed{TavrinFormatArgument(arguments)...};
    return TryFormat(format, std::span<const TavrinFormatArgument>(packed));
  }

  /// The default text form of a float, as the composite format writes it.
  static std::string ToString(float value);
  /// The default text form of a double.
  static std::string ToString(double value);
};
