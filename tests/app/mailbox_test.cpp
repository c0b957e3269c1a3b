#include "app/mailbox.h"

#include <gtest/gtest.h>

namespace prm::app {
namespace {

struct Probe : MailRecord {
    explicit Probe(int& destroyed) : destroyed_(destroyed) {}
    ~Probe() override { ++destroyed_; }
    int& destroyed_;
};

TEST(Mailbox, TokensAreSingleUseAndUnknownOnesYieldNothing) {
    Mailbox mailbox;
    int destroyed = 0;
    const uint64_t token = mailbox.Deposit(std::make_unique<Probe>(destroyed));
    EXPECT_NE(token, 0u);
    EXPECT_EQ(mailbox.Take(token + 1000), nullptr);  // e.g. a message forged by another process
    EXPECT_EQ(mailbox.Take(0), nullptr);
    auto record = mailbox.Take(token);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(mailbox.Take(token), nullptr);
    record.reset();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(mailbox.Size(), 0u);
}

}  // namespace
}  // namespace prm::app
