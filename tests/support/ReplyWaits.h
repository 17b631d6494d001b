#pragma once
// The reply waits of a protocol client in a test. A device that answers gets
// the stretched waits, so that a loaded machine cannot turn a late reply into
// a failure; a test about a fault names the waits it means to exhaust, and
// only those are short, so that its answered steps keep the stretched ones.
//
// A client type joins by a specialization of ReplyWaitSets next to its wait
// sets: `Waits` (a struct of int waits), `Stretched()`, `Short()` and
// `Apply(client, waits)`.

#include <initializer_list>

namespace testing_support {

template <typename Client>
struct ReplyWaitSets;

template <typename Client>
using ReplyWaitsOf = typename ReplyWaitSets<Client>::Waits;

// The stretched waits with each one named in `exhausted` short.
template <typename Client>
void ShortenReplyWaits(Client& client, std::initializer_list<int ReplyWaitsOf<Client>::*> exhausted) {
  using Sets = ReplyWaitSets<Client>;
  ReplyWaitsOf<Client> waits = Sets::Stretched();
  const ReplyWaitsOf<Client> shortWaits = Sets::Short();
  for (int ReplyWaitsOf<Client>::*wait : exhausted) waits.*wait = shortWaits.*wait;
  Sets::Apply(client, waits);
}

// Every wait stretched again, once the part of a test that exhausts some is over.
template <typename Client>
void KeepReplyWaits(Client& client) {
  ShortenReplyWaits(client, {});
}

}  // namespace testing_support
