/*
 * Holds one flag that nested scopes save and restore, so an inner scope's end leaves the outer in
 * force.
 */
#include "platform/core/ActivationCause.h"

namespace ActivationCause {
namespace {
bool restoring = false;
}  // namespace

bool Restoring() { return restoring; }

RestoreScope::RestoreScope() : outer_(restoring) { restoring = true; }

RestoreScope::~RestoreScope() { restoring = outer_; }

}  // namespace ActivationCause
