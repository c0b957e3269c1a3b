#include "support/faulty_file_system.h"

namespace prm::test {

namespace {

class FaultyWritableFile final : public storage::WritableFile {
public:
    FaultyWritableFile(FaultyFileSystem& owner, std::unique_ptr<storage::WritableFile> inner)
        : owner_(owner), inner_(std::move(inner)) {}

    bool Write(std::span<const uint8_t> bytes, uint32_t& error) override {
        if (owner_.Fail(error)) {
            // A failing write may still have put part of the data on the disk.
            uint32_t ignored = 0;
            (void)inner_->Write(bytes.first(bytes.size() / 2), ignored);
            return false;
        }
        return inner_->Write(bytes, error);
    }
    bool Flush(uint32_t& error) override { return !owner_.Fail(error) && inner_->Flush(error); }

private:
    FaultyFileSystem& owner_;
    std::unique_ptr<storage::WritableFile> inner_;
};

}  // namespace

bool FaultyFileSystem::Fail(uint32_t& error) {
    ++count_;
    if ((failAt_ > 0 && count_ == failAt_) || (crash_ && failed_)) {
        failed_ = true;
        error = error_;
        return true;
    }
    return false;
}

storage::PathKind FaultyFileSystem::Query(const std::u16string& path, uint32_t& error) {
    if (Fail(error)) {
        return storage::PathKind::kMissing;
    }
    return inner_.Query(path, error);
}

bool FaultyFileSystem::CreateFolder(const std::u16string& path, uint32_t& error) {
    return !Fail(error) && inner_.CreateFolder(path, error);
}

bool FaultyFileSystem::ReadAll(const std::u16string& path,
                               uint64_t maxSize,
                               std::vector<uint8_t>& bytes,
                               uint32_t& error) {
    return !Fail(error) && inner_.ReadAll(path, maxSize, bytes, error);
}

std::unique_ptr<storage::WritableFile> FaultyFileSystem::CreateForWrite(const std::u16string& path, uint32_t& error) {
    if (Fail(error)) {
        return nullptr;
    }
    auto inner = inner_.CreateForWrite(path, error);
    if (!inner) {
        return nullptr;
    }
    return std::make_unique<FaultyWritableFile>(*this, std::move(inner));
}

bool FaultyFileSystem::MoveReplace(const std::u16string& from, const std::u16string& to, uint32_t& error) {
    return !Fail(error) && inner_.MoveReplace(from, to, error);
}

bool FaultyFileSystem::MoveNoReplace(const std::u16string& from, const std::u16string& to, uint32_t& error) {
    return !Fail(error) && inner_.MoveNoReplace(from, to, error);
}

bool FaultyFileSystem::Remove(const std::u16string& path, uint32_t& error) {
    return !Fail(error) && inner_.Remove(path, error);
}

bool FaultyFileSystem::ProbeWrite(const std::u16string& path, uint32_t& error) {
    return !Fail(error) && inner_.ProbeWrite(path, error);
}

}  // namespace prm::test
