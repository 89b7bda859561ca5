// The built-in standard library (stdole 2.0): the IUnknown and IDispatch descriptions that the
// base and implemented-interface references of every library resolve to.
#include "type_library_impl.h"

namespace winplat::typelib {
namespace {

DEFINE_GUID(LIBID_StdOle, 0x00020430, 0x0000, 0x0000, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
            0x46);

constexpr TypeLibData kStdOle = {
    kTypeLibFormat,
    LIBID_StdOle,
    2,
    0,
    0,
    u"stdole",
    u"OLE Automation",
    0,
    {
        {TKIND_INTERFACE, &IID_IUnknown, u"IUnknown", nullptr, TYPEFLAG_FHIDDEN, nullptr},
        {TKIND_INTERFACE, &IID_IDispatch, u"IDispatch", nullptr, TYPEFLAG_FDISPATCHABLE,
         &IID_IUnknown},
    }};

}  // namespace

const TypeLibData& StdOleData() {
  return kStdOle;
}

}  // namespace winplat::typelib
