/*
 * Destroys the component on enabling, without reading either of its flags.
 */
#include "carried_over/playtests/TestsPlayer.h"

namespace StandardModules::VxPlayTests {

void TestsPlayer::OnEnable() { engine::Object::Destroy(this); }

}  // namespace StandardModules::VxPlayTests
