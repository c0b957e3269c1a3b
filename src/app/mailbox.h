#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace prm::app {

// A record handed to the main thread with a posted message. Subclasses that hold private text wipe it in their
// destructor.
struct MailRecord {
    virtual ~MailRecord() = default;
};

// Records travel to the main window through this in-process mailbox: the message's lParam carries only a token.
// A token that is unknown (a stale message, or one posted by another process) yields nothing, so a forged
// message can never make the main thread dereference or free an address it did not allocate.
class Mailbox {
public:
    // Stores the record and returns its token (never 0).
    uint64_t Deposit(std::unique_ptr<MailRecord> record);
    // Removes and returns the record, or null for an unknown token. Taking it back is also how a sender whose
    // post failed disposes of it.
    std::unique_ptr<MailRecord> Take(uint64_t token);
    size_t Size();

private:
    std::mutex mutex_;
    uint64_t nextToken_ = 1;
    std::unordered_map<uint64_t, std::unique_ptr<MailRecord>> records_;
};

// The main window's mailbox (any thread may deposit; the main thread takes).
Mailbox& MainMailbox();

}  // namespace prm::app
