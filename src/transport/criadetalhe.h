#pragma once

#include <memory>

namespace framework {
class TF_DetailGrid5;
}

namespace transport {

class TF_ParametrosTransportadora;

// The detail form of the transport parameters list, made once, on the list's
// first new, change or delete, with the list as its owner; it edits the list's
// current row of `MainTable` (and reaches `MainTable2`, `DS_MainTable` and
// `DS_MainTable2` through `lista`).
std::unique_ptr<framework::TF_DetailGrid5> CriaDetalheParametrosTransportadora(TF_ParametrosTransportadora& lista);

}  // namespace transport
