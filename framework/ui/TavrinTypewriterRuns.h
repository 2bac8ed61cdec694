#pragma once

#include <string>
#include <string_view>
#include <vector>

/// One run of a typewriter's text: plain letters (both tags empty), or the letters
/// between an opening tag and its closing tag.
struct TextEffect {
  /// "<b>", "<color=#ff0000>", ...; empty for a plain run.
  std::string StartingTag;
  /// "</b>", "</color>", ...; empty for a plain run.
  std::string EndingTag;
  /// The run's letters: for a tagged run everything between its two tags.
  std::string Content;

  bool operator==(const TextEffect&) const = default;
};

/// A typewriter's text cut into runs, and what its label shows after so many letters.
/// Texts are UTF-8; lengths and letter positions count UTF-16 units, so a letter outside
/// the basic plane counts two (its first half is never shown alone).
///
/// Rich text is cut at the first "<": a tag opens a run that ends at the first "</"
/// followed by the tag's first letter ("<b>" closes at "</b", "<color=..>" at "</c").
/// Tags inside a run are not read: they are letters of its content. Markup that does not
/// close is still shown whole, never half: a "<" without a ">" is a plain letter, an
/// opening tag without its closing tag runs to the end of the text, and a closing tag
/// without its ">" takes the rest of the text.
class TavrinTypewriterRuns {
 public:
  /// Cuts a rich text into plain and tagged runs.
  void ProcessRichText(std::string_view text);
  /// Makes the whole text one plain run (none for an empty text).
  void ProcessNormalText(std::string_view text);

  const std::vector<TextEffect>& Effects() const { return _effects; }
  /// The number of letters: the UTF-16 length of every run's content.
  int TextLength() const { return _textLength; }

  /// The label's text after `letters` letters: the whole runs before the one being
  /// written, then that run's tags around its first letters. With every letter shown it
  /// is the whole text.
  std::string Compose(int letters) const;

  /// The UTF-16 length of UTF-8 text; a malformed byte counts as one unit.
  static int Utf16Length(std::string_view text);
  /// The longest start of `text` that is at most `units` UTF-16 units long.
  static std::string_view Utf16Prefix(std::string_view text, int units);

 private:
  void Add(std::string_view startingTag, std::string_view content, std::string_view endingTag);

  std::vector<TextEffect> _effects;
  // The UTF-16 length of each run's content.
  std::vector<int> _lengths;
  int _textLength = 0;
};
