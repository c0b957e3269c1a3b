#include "base/text_units.h"
#include "expander/engine.h"

namespace prm::expander {

namespace {

constexpr uint64_t kStableWithinMs = 1500;
constexpr uint64_t kStableSinceKeyMs = 2500;
constexpr uint64_t kIdentitySinceKeyMs = 3000;
constexpr uint32_t kPollMs = 20;

bool StartsWithFormulaCharacter(std::u16string_view text) {
    return !text.empty() && (text[0] == u'=' || text[0] == u'+' || text[0] == u'-' || text[0] == u'@');
}

// Identity strings read twice must agree wherever both readings have one.
bool SameIdentity(const ExcelEditState& a, const ExcelEditState& b) {
    const auto same = [](const std::u16string& x, const std::u16string& y) { return x.empty() || y.empty() || x == y; };
    return same(a.gridName, b.gridName) && same(a.sheetName, b.sheetName) && same(a.cellId, b.cellId);
}

}  // namespace

bool Engine::IsCellEditing(const Request& request, WindowId& focus) {
    focus = platform_.FocusOfThread(request.threadId);
    return focus != 0 && IsExcelCellEditor(platform_.ClassName(focus));
}

bool Engine::ExcelCommitAllowed(WindowId xlmain, std::u16string_view eraseText) {
    const ExcelEditState state = platform_.ReadExcelEdit(xlmain, eraseText.size() + 1, 0);
    if (!state.ok) {
        return false;
    }
    if (!state.atStart) {
        return true;
    }
    // The Space that commits a syllable would start Excel's function completion after an "@" anywhere else.
    return eraseText.starts_with(u'@') && !state.hasSelection && state.beforeLength == state.textLength &&
           state.textLength == eraseText.size() && std::u16string_view(state.before).ends_with(eraseText);
}

int Engine::ExcelReplace(Request& request, std::u16string_view eraseText, std::u16string_view body, bool ignoreCase) {
    const WindowId xlmain = request.foreground;
    if (eraseText.empty() || platform_.TopLevelClassName(request.focus) != u"XLMAIN") {
        return 0;
    }
    const auto sinceKey = [&] { return platform_.NowMs() - request.createdTick; };
    const auto cancel = [&] {
        if (request.reqState) {
            request.reqState->dropHeld.store(true);
            request.reqState->cancelled.store(true);
        }
    };
    const size_t count = eraseText.size() + 1;

    // A stable editing state that shows the abbreviation before the caret.
    const uint64_t begin = platform_.NowMs();
    ExcelEditState first;
    WindowId editor = 0;
    while (true) {
        if (platform_.NowMs() - begin > kStableWithinMs || sinceKey() > kStableSinceKeyMs) {
            return 0;
        }
        if (!StillInField(request)) {
            return 0;
        }
        WindowId focus = 0;
        if (IsCellEditing(request, focus) && !platform_.IsHung(xlmain)) {
            ExcelEditState state = platform_.ReadExcelEdit(xlmain, count, 0);
            const ExcelVerdict verdict = JudgeExcelText(state, eraseText, ignoreCase);
            if (verdict == ExcelVerdict::kRefuse) {
                return 0;
            }
            if (verdict == ExcelVerdict::kAccept) {
                first = std::move(state);
                editor = focus;
                break;
            }
        }
        platform_.Sleep(kPollMs);
    }

    // Excel leaves the cell on a TAB; a whole cell replaced by a formula-looking body would become a formula.
    const bool wholeCell = first.beforeLength == first.textLength && first.textLength == eraseText.size();
    if (body.find(u'\t') != std::u16string_view::npos || (wholeCell && StartsWithFormulaCharacter(body)) ||
        sinceKey() > kIdentitySinceKeyMs) {
        return 0;
    }

    // Two identity readings: the same cell of the same sheet, still edited at the same place.
    const auto identity = [&](ExcelEditState& out) -> bool {
        WindowId focus = 0;
        if (!IsCellEditing(request, focus) || focus != editor) {
            cancel();
            return false;
        }
        out = platform_.ReadExcelEdit(xlmain, count, 2);
        return out.ok && JudgeExcelText(out, eraseText, ignoreCase) == ExcelVerdict::kAccept &&
               SameExcelText(first, out);
    };
    ExcelEditState id1;
    if (!identity(id1) || id1.gridName.empty() || id1.sheetName.empty() || id1.cellId.empty() ||
        sinceKey() > kIdentitySinceKeyMs) {
        return 0;
    }
    ExcelEditState id2;
    if (!identity(id2) || !SameIdentity(id1, id2)) {
        return 0;
    }

    const KeysGuard guard = [&](bool& changed) {
        WindowId focus = 0;
        if (platform_.IsHung(xlmain) || !StillInField(request) || !IsCellEditing(request, focus) || focus != editor) {
            return false;
        }
        const ExcelEditState now = platform_.ReadExcelEdit(xlmain, count, 1);
        if (!now.cellId.empty() && now.cellId != id1.cellId) {
            changed = true;
            return false;
        }
        return now.cellId == id1.cellId && JudgeExcelText(now, eraseText, ignoreCase) == ExcelVerdict::kAccept &&
               SameExcelText(first, now);
    };
    bool skipped = false;
    bool changed = false;
    const bool sent =
        KeysReplaceGuarded(request, base::CountCodePoints(eraseText), body, false, &guard, true, skipped, changed);
    if (skipped) {
        if (changed) {
            cancel();
        }
        return 0;
    }
    if (!sent) {
        platform_.PostRequestDone(request.seq);
        platform_.PostNotice(ExpanderNotice::kPartialInput);
    }
    return 1;
}

}  // namespace prm::expander
