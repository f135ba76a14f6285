#pragma once
// The installation protocol of an installation as the installation itself describes it: the
// wizard and the unattended mode print it through this one call.
#include "installer/instalace.h"
#include "installer/tisk/protokol_instalace.h"

namespace vx::instalator {

// What the installation hands over, in the protocol's terms.
UdajeProtokoluInstalace UdajeZInstalace(const UdajeProtokolu& p);

// Prints the protocol on the default printer; the result tells what failed.
VysledekTiskuInstalace TiskniProtokolInstalace(const UdajeProtokolu& p);

}  // namespace vx::instalator
