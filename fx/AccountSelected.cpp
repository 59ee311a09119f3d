/*
 * Switches every listed object off at start and then at most one back on, so a number that is out
 * of range or has no object leaves them all hidden.
 */
#include "fx/AccountSelected.h"

#include "ads/AdsIds.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SettingCodec.h"

SPINNER_REGISTER_COMPONENT(AccountSelected)

void AccountSelected::Reflect(TypeBuilder<AccountSelected>& t) { t.Setting("Accounts", &AccountSelected::Accounts); }

std::string AccountSelected::ShortCode(int account) { return "A" + std::to_string(account); }

void AccountSelected::Start() {
  for (const ObjectRef& account : Accounts)
    if (GameObject* o = account.Get()) o->SetActive(false);
  const int chosen = AdsIds::AccountTypeNumber;
  if (chosen < 1 || chosen > kAccounts) return;
  // Accounts count from 1 and the list from 0: account 3 needs at least three entries and shows
  // Accounts[2].
  if (size_t(chosen) > Accounts.size() || !Accounts[chosen - 1]) {
    Log::Warning("AccountSelected: no object for account " + std::to_string(chosen));
    return;
  }
  Accounts[chosen - 1]->SetActive(true);
  Log::Info(ShortCode(chosen));
}
