#include "app/mailbox.h"

namespace prm::app {

uint64_t Mailbox::Deposit(std::unique_ptr<MailRecord> record) {
    std::lock_guard lock(mutex_);
    const uint64_t token = nextToken_++;
    records_.emplace(token, std::move(record));
    return token;
}

std::unique_ptr<MailRecord> Mailbox::Take(uint64_t token) {
    std::unique_ptr<MailRecord> record;
    {
        std::lock_guard lock(mutex_);
        auto it = records_.find(token);
        if (it == records_.end()) {
            return nullptr;
        }
        record = std::move(it->second);
        records_.erase(it);
    }
    return record;
}

size_t Mailbox::Size() {
    std::lock_guard lock(mutex_);
    return records_.size();
}

Mailbox& MainMailbox() {
    static Mailbox mailbox;
    return mailbox;
}

}  // namespace prm::app
