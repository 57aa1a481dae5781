#pragma once

#include <QString>

namespace erp {

// The password of the role KORVA_USER, an installation setting: the
// environment variable KORVA_ROLE_PASSWORD, else the key "role/password" of
// the configuration file named by KORVA_ERP_CONFIG (default
// ~/.config/korva/erp.conf). Empty when neither gives one, and then no
// password enables the role.
QString configuredRolePassword();

}  // namespace erp
