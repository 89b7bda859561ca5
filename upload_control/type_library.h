// The type library of the control, as data.
#pragma once

namespace winplat {
struct TypeLibData;
}

namespace remitra {

const winplat::TypeLibData& RemitraTypeLib();

}  // namespace remitra
