// Shows the one object of Accounts that belongs to the advertising account in
// use (AdsIds::AccountTypeNumber, 1 to 5) and hides the others, when it
// starts. With no account chosen (0) all of them stay hidden.
#pragma once
#include <vector>

#include "platform/core/Component.h"

class AccountSelected : public Component {
  SPINNER_COMPONENT(AccountSelected)

 public:
  static constexpr int kAccounts = 5;
  std::vector<ObjectRef> Accounts;  // one object per advertising account, account 1 first

  // "A1" for account 1 up to "A5"; what the log says of the account shown.
  static std::string ShortCode(int account);

  void Start() override;
};
