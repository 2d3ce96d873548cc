/*
 * Per meter and kind, keeps the sending times of unanswered copies of one request. Each public
 * call first prunes the entry through Current, then reads or changes it. Sent starts a fresh
 * request only once no copies remain. Answered settles the oldest copy and records how late that
 * answer came.
 */
#include "monitor/core/OwedReplies.h"

namespace zq7 {

OwedReplies::Entry* OwedReplies::Current(std::int32_t meter, char kind, std::int64_t nowMs) {
    if (meter < 0 || meter >= static_cast<std::int32_t>(meters_.size())) return nullptr;
    if (kind != 'R' && kind != 'W') return nullptr;
    Entry& entry = meters_[static_cast<std::size_t>(meter)][kind == 'W' ? 1 : 0];
    // Copies are pushed in sending order, so dropping from the front until one is younger than 20
    // s removes every expired copy.
    while (!entry.copies.empty() && nowMs - entry.copies.front() > kForgetAfterMs)
        entry.copies.pop_front();
    // Example: with lateness 300 ms and the newest copy sent at 10000, after 11300 nothing more
    // can come and every copy is cleared.
    if (entry.lateness && !entry.copies.empty() &&
        nowMs > entry.copies.back() + *entry.lateness + kLatenessMarginMs) {
        entry.copies.clear();
    }
    return &entry;
}

bool OwedReplies::MayAsk(std::int32_t meter, const Request& request, std::int64_t nowMs) {
    const Entry* entry = Current(meter, request.kind, nowMs);
    return entry != nullptr && (entry->copies.empty() || entry->request == request);
}

void OwedReplies::Sent(std::int32_t meter, const Request& request, std::int64_t nowMs) {
    Entry* entry = Current(meter, request.kind, nowMs);
    if (entry == nullptr) return;
    if (entry->copies.empty()) {
        entry->request = request;
        // A new request forgets the old lateness, so NeverAnswered holds until this request is
        // answered.
        entry->lateness.reset();
    }
    entry->copies.push_back(nowMs);
}

std::optional<OwedReplies::Request> OwedReplies::Owed(std::int32_t meter, char kind,
                                                      std::int64_t nowMs) {
    const Entry* entry = Current(meter, kind, nowMs);
    if (entry == nullptr || entry->copies.empty()) return std::nullopt;
    return entry->request;
}

bool OwedReplies::NeverAnswered(std::int32_t meter, char kind, std::int64_t nowMs) {
    const Entry* entry = Current(meter, kind, nowMs);
    return entry != nullptr && !entry->copies.empty() && !entry->lateness;
}

std::optional<OwedReplies::Request> OwedReplies::Answered(std::int32_t meter, char kind,
                                                          std::int64_t nowMs) {
    Entry* entry = Current(meter, kind, nowMs);
    if (entry == nullptr || entry->copies.empty()) return std::nullopt;
    // In order: the oldest copy still owed is the one answered, or an older one was lost and the
    // meter is less late than this.
    entry->lateness = nowMs - entry->copies.front();
    entry->copies.pop_front();
    return entry->request;
}

}  // namespace zq7
