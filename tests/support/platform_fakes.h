// Puts every stand-in a test can give the platform layers back to the real service: the modal
// window loop, sound output, document opener, clock setter, screen saver and tray, printer list
// and time service. The fixture calls it before and after each test, so no fake outlives its
// test even when the test forgot to put it back.
#pragma once

namespace pw::test {

void ResetPlatformFakes();

}  // namespace pw::test
