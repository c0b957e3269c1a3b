#include "help/help_model.h"

#include <string>

#include "base/text_units.h"

namespace prm::help {

namespace {

struct GlobalRow {
    const char16_t* feature;
    int function;
};

// Table rows 0..6 in the order users meet the features, not the registration order.
constexpr GlobalRow kGlobalRows[] = {
    {u"기호판", 1},
    {u"색상 추출", 2},
    {u"색상 작업창 바로 열기", 7},
    {u"소리 끄고 켜기", 3},
    {u"현재 창 항상 위로", 4},
    {u"현재 선택된 문구를 구글로 검색", 5},
    {u"윈도우캡쳐 단축키 추가", 6},
};

}  // namespace

std::array<HelpRow, kHelpRowCount> BuildHelpRows(const hotkeys::HotkeyTable& table,
                                                 const storage::AppSettings& settings) {
    std::array<HelpRow, kHelpRowCount> rows;
    int r = 0;
    for (const GlobalRow& global : kGlobalRows) {
        HelpRow& row = rows[r++];
        const hotkeys::HotkeyStatus status = table.Status(global.function);
        row.feature = global.feature;
        row.key = status.vk != 0 ? table.ComboText(status.mods, status.vk) : u"미지정";
        row.state = status.vk != 0 && status.state == hotkeys::RegState::kRegistered
                        ? u"사용 중 (전역)"
                        : table.StatusText(global.function);
        row.failed = table.Failed(global.function);
    }
    rows[7] = {u"시계 위 휠 볼륨 조절", u"시계·작업표시줄 맨 끝에서 휠", settings.clockWheelVolume ? u"켜짐" : u"꺼짐"};
    const hotkeys::KeyCombo local = hotkeys::PaletteLocalHotkey(settings);
    rows[8] = {u"기호판 항상 위로", local.vk != 0 ? table.ComboText(local.mods, local.vk) : u"미지정",
               u"기호판 안에서만 작동"};
    rows[9] = {u"텍스트 대치", u"등록한 약어 입력", u"약어 입력 → 본문으로 바뀜"};
    return rows;
}

std::u16string HelpDescription(const storage::AppSettings& settings) {
    std::u16string text =
        u"■ 기호판: 자주 쓰는 기호·문구를 분류별로 모아 두고, 누르면 바로 복사하거나 조합 입력창에 넣습니다.\n"
        u"■ 색상 추출 · 색상 작업창: 화면의 픽셀 색을 돋보기로 집어 HTML·RGB 등 원하는 형식으로 복사하고, 작업창에서 "
        u"색상값을 확인·입력·편집합니다.\n"
        u"■ 텍스트 대치: 등록한 약어를 끝까지 입력하면 그 자리에서 본문으로 바뀝니다(단축키 없음). 한/영 대응을 켜면 "
        u"한글·영문 입력 상태와 관계없이 동작하고, 약어 중간에 한/영을 바꿔도 이어서 인식합니다. 목록은 끌어서 순서를 "
        u"바꾸고, Ctrl·Shift+클릭으로 여러 항목을 고릅니다.\n"
        u"   동작 옵션(텍스트 대치 창 위쪽, 모든 약어): 연속적인 키입력이 아닌, 약어와 일치하면 대치 ";
    text += settings.snippetTextMatch
                ? u"켜짐 - 입력 기록이 끊겼어도 입력·삭제 후 커서 앞의 실제 약어가 일치하면 대치합니다"
                : u"꺼짐 - 같은 입력칸에서 이어서 친 약어를 인식합니다";
    text += u". 대소문자 무시 ";
    text += settings.snippetIgnoreCase ? u"켜짐 - 영문 약어의 대문자와 소문자를 같은 것으로 인식합니다"
                                       : u"꺼짐 - 등록한 영문 대소문자 그대로만 인식합니다";
    text +=
        u".\n■ 미니 기능 모음: 소리 끄고 켜기, 현재 창 항상 위로, 선택 문구 구글 검색, 윈도우캡쳐 추가 키를 전역 "
        u"단축키로 씁니다. 작업표시줄의 날짜·시계나 맨 끝에서 휠을 돌리면 볼륨을 조절합니다(시계 위 휠 볼륨 조절).\n"
        u"■ 자료 보호 · 백업: 기호판과 텍스트 대치는 암호화해 저장합니다. 설정에서 비밀번호 보호와 전체 백업·복원을 "
        u"쓸 수 있습니다.\n"
        u"■ 시작: 트레이에서 시작 ";
    text += settings.trayStart ? u"켜짐 - 직접 실행해도 창 없이 시작합니다" : u"꺼짐 - 직접 실행하면 기호판을 엽니다";
    text += u"(로그인 자동 실행은 항상 창 없음).";
    return text;
}

std::u16string VersionText(const std::optional<FileVersion>& version) {
    if (!version) {
        return std::u16string(u"버전 ") + kProgramVersion;
    }
    const FileVersion& v = *version;
    return u"버전 " + base::DecimalText(v[0]) + u"." + base::DecimalText(v[1]) + u"." + base::DecimalText(v[2]) + u"." +
           base::DecimalText(v[3]);
}

}  // namespace prm::help
