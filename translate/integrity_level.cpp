#include "translate/integrity_level.h"

namespace lorvane {

bool RunsAboveUs(const IntegrityReading& front, std::uint32_t own) {
  switch (front.kind) {
    case IntegrityReading::Kind::Level: return front.level > own;
    case IntegrityReading::Kind::Denied: return true;
    case IntegrityReading::Kind::Unknown: return false;
  }
  return false;
}

}  // namespace lorvane
