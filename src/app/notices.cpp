#include "app/notices.h"

#include <array>

namespace prm::app {

namespace {

constexpr std::array<ExpanderNotice, 6> kExpanderNotices = {{
    {NoticeKind::kWarning, u"입력 감지를 시작하지 못해 텍스트 대치가 꺼져 있습니다."},
    {NoticeKind::kWarning, u"대상 앱이 입력을 일부 거부해 본문이 완전히 입력되지 않았을 수 있습니다."},
    {NoticeKind::kInfo,
     u"잠금을 해제했습니다. 입력칸이 바뀌었거나 약어를 확인할 수 없어 입력한 글자를 그대로 두었습니다. 약어를 다시 "
     u"입력하면 바로 바뀝니다."},
    {NoticeKind::kWarning,
     u"대상 프로그램이 오래 응답하지 않아 텍스트 대치를 끝까지 확인하지 못했고, 붙잡아 둔 입력을 내보냈습니다. "
     u"입력한 내용이 맞는지 확인해 주세요."},
    {NoticeKind::kWarning,
     u"대상 프로그램이 제때 응답하지 않아 텍스트 대치가 끝났는지 확인하지 못했습니다. 입력한 내용이 맞는지 확인해 "
     u"주세요."},
    {NoticeKind::kInfo, u"잠금이 해제됐습니다. 약어를 다시 입력해 주세요."},
}};

}  // namespace

const ExpanderNotice* FindExpanderNotice(uintptr_t number) {
    if (number < 1 || number > kExpanderNotices.size()) {
        return nullptr;
    }
    return &kExpanderNotices[number - 1];
}

std::u16string HotkeyFailureNotice(std::u16string_view failureList) {
    return u"단축키를 등록하지 못했습니다.\n" + std::u16string(failureList) +
           u"\n설정 또는 미니 기능 모음에서 다른 키로 바꿀 수 있습니다.";
}

}  // namespace prm::app
