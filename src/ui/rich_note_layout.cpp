#include "ui/rich_note_layout.h"

#include "base/text_units.h"

namespace prm::ui {

namespace {

class Layouter {
public:
    Layouter(int width, int lineHeight, const MeasureText& measure)
        : width_(width), lineHeight_(lineHeight), measure_(measure) {}

    void AddRun(const RichNoteRun& run) {
        const std::u16string_view text(run.text);
        size_t at = 0;
        while (at < text.size()) {
            if (text[at] == u'\n') {
                NewLine();
                ++at;
                continue;
            }
            size_t wordEnd = at;
            while (wordEnd < text.size() && text[wordEnd] != u' ' && text[wordEnd] != u'\n') {
                ++wordEnd;
            }
            size_t spacesEnd = wordEnd;
            while (spacesEnd < text.size() && text[spacesEnd] == u' ') {
                ++spacesEnd;
            }
            AddWord(text.substr(at, wordEnd - at), run.color);
            if (x_ > 0 && spacesEnd > wordEnd) {
                x_ += measure_(text.substr(wordEnd, spacesEnd - wordEnd));
            }
            at = spacesEnd;
        }
    }

    RichNoteLayout Finish() {
        layout_.height = y_ + (lineUsed_ ? lineHeight_ : 0);
        return std::move(layout_);
    }

private:
    void NewLine() {
        y_ += lineHeight_;
        x_ = 0;
        lineUsed_ = false;
    }

    void Place(std::u16string_view text, int textWidth, int32_t color) {
        layout_.pieces.push_back({std::u16string(text), x_, y_, color});
        x_ += textWidth;
        lineUsed_ = true;
    }

    void AddWord(std::u16string_view word, int32_t color) {
        if (word.empty()) {
            return;
        }
        const int wordWidth = measure_(word);
        if (x_ > 0 && x_ + wordWidth > width_) {
            NewLine();
        }
        if (wordWidth <= width_) {
            Place(word, wordWidth, color);
            return;
        }
        for (size_t at = 0; at < word.size();) {
            const std::u16string_view character = word.substr(at, base::DecodeCodePoint(word, at).units);
            const int characterWidth = measure_(character);
            if (x_ > 0 && x_ + characterWidth > width_) {
                NewLine();
            }
            Place(character, characterWidth, color);
            at += character.size();
        }
    }

    const int width_;
    const int lineHeight_;
    const MeasureText& measure_;
    int x_ = 0;
    int y_ = 0;
    bool lineUsed_ = false;
    RichNoteLayout layout_;
};

}  // namespace

RichNoteLayout LayoutRichNote(const std::vector<RichNoteRun>& runs,
                              int width,
                              int lineHeight,
                              const MeasureText& measure) {
    if (width <= 0) {
        return {};
    }
    Layouter layouter(width, lineHeight, measure);
    for (const RichNoteRun& run : runs) {
        layouter.AddRun(run);
    }
    return layouter.Finish();
}

}  // namespace prm::ui
