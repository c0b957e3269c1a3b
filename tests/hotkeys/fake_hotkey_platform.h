#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "hotkeys/hotkey_registry.h"

namespace prm::hotkeys::test {

// Stands in for the system's hotkey table: combinations held by "other programs", a settings file that can fail,
// and the registrations in force, by id.
class FakeHotkeyPlatform : public HotkeyPlatform {
public:
    bool Register(int id, uint32_t mods, uint32_t vk, uint32_t& error) override {
        calls.push_back({id, mods, vk});
        if (auto refusal = refused.find({mods, vk}); refusal != refused.end()) {
            error = refusal->second;
            return false;
        }
        for (const auto& [otherId, combo] : active) {
            if (combo == std::make_pair(mods, vk)) {
                error = kErrorHotkeyAlreadyRegistered;
                return false;
            }
        }
        if (active.count(id)) {
            error = kErrorHotkeyAlreadyRegistered;  // the system refuses an id in use
            return false;
        }
        active[id] = {mods, vk};
        return true;
    }
    void Unregister(int id) override {
        unregistered.push_back(id);
        active.erase(id);
    }
    bool SaveSettings(std::u16string& message) override {
        ++saves;
        if (failSave) {
            message = u"액세스가 거부되었습니다. (오류 5)";
            return false;
        }
        return true;
    }
    std::u16string SystemErrorText(uint32_t code) override { return errorTexts[code]; }
    void ReleaseTopmostMarks() override { ++topmostReleases; }
    std::u16string SystemKeyName(uint32_t vk) override {
        auto name = keyNames.find(vk);
        return name == keyNames.end() ? std::u16string() : name->second;
    }

    struct Call {
        int id;
        uint32_t mods;
        uint32_t vk;
    };
    std::vector<Call> calls;
    std::vector<int> unregistered;
    std::map<int, std::pair<uint32_t, uint32_t>> active;
    std::map<std::pair<uint32_t, uint32_t>, uint32_t> refused;
    std::map<uint32_t, std::u16string> errorTexts;
    std::map<uint32_t, std::u16string> keyNames;
    bool failSave = false;
    int saves = 0;
    int topmostReleases = 0;
};

}  // namespace prm::hotkeys::test
