#include "monitor/core/OwedReplies.h"

#include <algorithm>

namespace zq7 {

OwedReplies::Entry* OwedReplies::Find(std::int32_t meter) {
    if (meter < 0 || meter >= static_cast<std::int32_t>(meters_.size())) return nullptr;
    return &meters_[static_cast<std::size_t>(meter)];
}

void OwedReplies::Sent(std::int32_t meter, Request request) {
    if (Entry* entry = Find(meter)) *entry = {request, 0};
}

std::optional<OwedReplies::Request> OwedReplies::Owed(std::int32_t meter) const {
    if (meter < 0 || meter >= static_cast<std::int32_t>(meters_.size())) return std::nullopt;
    return meters_[static_cast<std::size_t>(meter)].owed;
}

std::optional<OwedReplies::Request> OwedReplies::Answered(std::int32_t meter, char kind) {
    Entry* entry = Find(meter);
    if (entry == nullptr || !entry->owed || entry->owed->kind != kind) return std::nullopt;
    const Request answered = *entry->owed;
    *entry = {};
    return answered;
}

void OwedReplies::TimedOut(std::int32_t meter) {
    Entry* entry = Find(meter);
    if (entry == nullptr || !entry->owed) return;
    if (++entry->timeouts >= kTimeoutsToForget) *entry = {};
}

void OwedReplies::Reopened() {
    for (Entry& entry : meters_) {
        if (entry.owed) entry.timeouts = std::max(entry.timeouts, kTimeoutsToForget - 1);
    }
}

}  // namespace zq7
