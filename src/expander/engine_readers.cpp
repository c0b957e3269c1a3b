#include <algorithm>

#include "base/text_units.h"
#include "expander/engine.h"
#include "expander/field_classes.h"
#include "expander/scintilla_messages.h"

namespace prm::expander {

namespace {

// `before` + `after` ends with `text`: the syllable still under composition may stand behind the caret.
bool EndsWithAcrossCaret(const CaretText& read, std::u16string_view text) {
    if (read.after == 0 || text.empty() || text.back() != read.after) {
        return false;
    }
    return base::EndsWith(read.before, text.substr(0, text.size() - 1), false);
}

}  // namespace

bool Engine::IsHangulMode(WindowId focus, uint32_t threadId) {
    const uint64_t start = platform_.NowMs();
    while (true) {
        const ImeAnswer answer = platform_.QueryIme(focus);
        if (!answer.hasImeWindow) {
            return false;
        }
        if (answer.status == CallStatus::kOk) {
            return answer.open && (answer.conversion & 1) != 0;
        }
        if (answer.status != CallStatus::kTimedOut || platform_.NowMs() - start >= 1200 ||
            !platform_.WindowExists(focus) || platform_.IsHung(focus)) {
            return platform_.KeyboardLayoutIsKorean(threadId);
        }
        platform_.Sleep(30);
    }
}

FieldProbe Engine::ProbeWithRetries(const Request& request,
                                    std::u16string_view className,
                                    uint32_t intervalMs,
                                    int retries,
                                    uint64_t withinMs) {
    FieldProbe probe = platform_.ProbeField(request.processId);
    if (!IsChromeClass(className)) {
        return probe;
    }
    // Chromium builds its accessibility tree on the first query; the element may appear a moment later.
    for (int retry = 0; retry < retries && !probe.editable && !probe.isPassword; ++retry) {
        if (platform_.NowMs() - request.createdTick >= withinMs) {
            break;
        }
        platform_.Sleep(intervalMs);
        probe = platform_.ProbeField(request.processId);
    }
    return probe;
}

int Engine::ChooseReader(const Request& request, WindowId focus, bool& multiline) {
    multiline = false;
    const std::u16string className = platform_.ClassName(focus);
    if (IsEditLike(className)) {
        const uint32_t style = platform_.Style(focus);
        if ((style & (kStylePassword | kStyleReadOnly)) != 0) {
            return kStrategyNone;
        }
        multiline = (style & kStyleMultiline) != 0;
        return IsRichEdit(className) ? kStrategyRichEdit : kStrategyEdit;
    }
    if (IsScintilla(className)) {
        int64_t readOnly = 1;
        if (platform_.SendEditorMessage(focus, kSciGetReadOnly, 0, 0, readOnly) == CallStatus::kOk && readOnly == 0) {
            multiline = true;
            return kStrategyScintilla;
        }
        return kStrategyNone;
    }
    if (IsTerminal(className)) {
        return kStrategyNone;
    }
    if (IsExcelCell(platform_.TopLevelClassName(focus), className)) {
        multiline = true;
        return kStrategyExcel;
    }
    const FieldProbe probe = ProbeWithRetries(request, className, 100, 4, 1500);
    if (probe.found && !probe.isPassword && probe.editable && probe.hasTextPattern) {
        multiline = probe.multiline;
        return kStrategyUia;
    }
    return kStrategyNone;
}

CaretText Engine::ReadCaretText(int strategy, const Request& request, WindowId window, size_t count) {
    CaretText result;
    switch (strategy) {
        case kStrategyEdit:
        case kStrategyRichEdit: {
            EditCaretLine line;
            if (platform_.ReadEditCaret(window, line) != CallStatus::kOk || line.selStart != line.selEnd ||
                line.column > line.line.size()) {
                return result;
            }
            const size_t take = std::min<size_t>(count, line.column);
            result.before.assign(std::u16string_view(line.line).substr(line.column - take, take));
            result.after = line.column < line.line.size() ? line.line[line.column] : 0;
            result.ok = true;
            return result;
        }
        case kStrategyScintilla: {
            int64_t pos = 0;
            int64_t anchor = 0;
            int64_t codePage = 0;
            if (platform_.SendEditorMessage(window, kSciGetCurrentPos, 0, 0, pos) != CallStatus::kOk ||
                platform_.SendEditorMessage(window, kSciGetAnchor, 0, 0, anchor) != CallStatus::kOk || pos != anchor ||
                platform_.SendEditorMessage(window, kSciGetCodePage, 0, 0, codePage) != CallStatus::kOk) {
                return result;
            }
            std::vector<uint8_t> bytes;
            const int64_t first = std::max<int64_t>(0, pos - static_cast<int64_t>(4 * count));
            for (int64_t at = first; at < pos; ++at) {
                int64_t value = 0;
                if (platform_.SendEditorMessage(window, kSciGetCharAt, static_cast<uint64_t>(at), 0, value) !=
                    CallStatus::kOk) {
                    base::WipeBytes(bytes);
                    return result;
                }
                bytes.push_back(static_cast<uint8_t>(value));
            }
            std::u16string text = platform_.FromCodePage(static_cast<uint32_t>(codePage), bytes);
            base::WipeBytes(bytes);
            const size_t take = std::min(count, text.size());
            result.before.assign(std::u16string_view(text).substr(text.size() - take));
            base::WipeString(text);
            std::vector<uint8_t> behind;
            for (int64_t at = pos; at < pos + 4; ++at) {
                int64_t value = 0;
                if (platform_.SendEditorMessage(window, kSciGetCharAt, static_cast<uint64_t>(at), 0, value) !=
                        CallStatus::kOk ||
                    value == 0) {
                    break;
                }
                behind.push_back(static_cast<uint8_t>(value));
                std::u16string decoded = platform_.FromCodePage(static_cast<uint32_t>(codePage), behind);
                if (!decoded.empty() && decoded.front() != 0xFFFD) {
                    result.after = decoded.front();
                    base::WipeString(decoded);
                    break;
                }
                base::WipeString(decoded);
            }
            base::WipeBytes(behind);
            result.ok = true;
            return result;
        }
        case kStrategyExcel: {
            WindowId focus = 0;
            if (!IsCellEditing(request, focus)) {
                return result;
            }
            ExcelEditState state = platform_.ReadExcelEdit(request.foreground, count, 0);
            if (!state.ok || state.hasSelection) {
                return result;
            }
            // In a formula cell the text before the caret is no typed text; a lone "@name" is.
            const size_t limit = request.ruleSet ? request.ruleSet->maxLength + 2 : 0;
            if (state.formulaStart &&
                !(state.atStart && state.beforeLength == state.textLength && state.textLength <= limit)) {
                return result;
            }
            result.before = std::move(state.before);
            result.after = state.after;
            result.ok = true;
            return result;
        }
        case kStrategyUia:
            result.ok = platform_.UiaReadCaret(request.processId, count, result);
            if (result.before.size() > count) {
                result.before.erase(0, result.before.size() - count);
            }
            return result;
        default:
            return result;
    }
}

bool Engine::WaitForText(const Request& request, WindowId window, int strategy, std::u16string_view text) {
    if (strategy == kStrategyNone || text.empty()) {
        return true;
    }
    const uint64_t start = platform_.NowMs();
    while (true) {
        if (request.reqState && request.reqState->cancelled.load()) {
            return false;
        }
        const CaretText read = ReadCaretText(strategy, request, window, text.size() + 1);
        if (read.ok && (base::EndsWith(read.before, text, false) || EndsWithAcrossCaret(read, text))) {
            return true;
        }
        if (platform_.NowMs() - start >= 500) {
            return false;
        }
        platform_.Sleep(10);
    }
}

int Engine::DecideForm(const Request& request,
                       WindowId window,
                       std::u16string_view typed,
                       std::u16string_view hangulForm,
                       bool ignoreCase,
                       std::u16string& actualText) {
    const std::u16string className = platform_.ClassName(window);
    int reader = kStrategyNone;
    if (IsEditLike(className)) {
        if ((platform_.Style(window) & (kStylePassword | kStyleReadOnly)) != 0) {
            return kFormUnknown;
        }
        reader = IsRichEdit(className) ? kStrategyRichEdit : kStrategyEdit;
    } else if (IsScintilla(className)) {
        reader = kStrategyScintilla;
    } else if (IsTerminal(className)) {
        return kFormUnknown;
    } else if (IsExcelCell(platform_.TopLevelClassName(window), className)) {
        reader = kStrategyExcel;
    } else {
        const FieldProbe probe = platform_.ProbeField(request.processId);
        if (!probe.found || probe.isPassword || !probe.editable || !probe.hasTextPattern) {
            return kFormUnknown;
        }
        reader = kStrategyUia;
    }
    const size_t count = std::max(typed.size(), hangulForm.size()) + 1;
    const uint64_t start = platform_.NowMs();
    uint64_t failingSince = start;
    bool lastReadOk = false;
    while (true) {
        if (request.reqState && request.reqState->cancelled.load()) {
            break;
        }
        const CaretText read = ReadCaretText(reader, request, window, count);
        lastReadOk = read.ok;
        if (read.ok) {
            failingSince = platform_.NowMs();
            if (base::EndsWith(read.before, typed, ignoreCase)) {
                actualText.assign(std::u16string_view(read.before).substr(read.before.size() - typed.size()));
                return kFormEnglish;
            }
            if (base::EndsWith(read.before, hangulForm, false) || EndsWithAcrossCaret(read, hangulForm)) {
                return kFormHangul;
            }
        } else if (platform_.NowMs() - failingSince > 120) {
            return kFormUnknown;
        }
        if (platform_.NowMs() - start >= 500) {
            break;
        }
        platform_.Sleep(10);
    }
    return lastReadOk ? kFormNeither : kFormUnknown;
}

bool Engine::UiaTextBeforeCaretIs(uint32_t processId, std::u16string_view text, bool ignoreCase) {
    CaretText read;
    if (!platform_.UiaReadCaret(processId, base::CountCodePoints(text), read)) {
        return false;
    }
    if (read.before.size() != text.size()) {
        return false;
    }
    return ignoreCase ? base::AsciiEqualsIgnoreCase(read.before, text, text.size()) : read.before == text;
}

}  // namespace prm::expander
