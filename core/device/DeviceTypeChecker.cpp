/*
 * Tells tablet from phone by the sides' ratio and the diagonal, read from the screen at each call.
 */
#include "core/device/DeviceTypeChecker.h"

#include <algorithm>
#include <cmath>

#include "engine/Application.h"

float DeviceTypeChecker::DeviceDiagonalSizeInInches() {
  const float w = static_cast<float>(engine::Screen::width()) / engine::Screen::dpi();
  const float h = static_cast<float>(engine::Screen::height()) / engine::Screen::dpi();
  return std::sqrt(w * w + h * h);
}

DeviceTypeChecker::ENUM_Device_Type DeviceTypeChecker::GetDeviceType() {
  const int longer = std::max(engine::Screen::width(), engine::Screen::height());
  // At least 1, so the integer division below cannot divide by zero.
  const int shorter = std::max(1, std::min(engine::Screen::width(), engine::Screen::height()));
  // The division drops the remainder: 2000 by 1001 gives 1 and goes on to the diagonal test, 2000
  // by 1000 gives 2 and is a phone.
  if (longer / shorter > 1 || DeviceDiagonalSizeInInches() <= 6.5f) return ENUM_Device_Type::Phone;
  return ENUM_Device_Type::Tablet;
}
