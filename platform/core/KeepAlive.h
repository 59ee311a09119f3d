// The objects that live for the whole run come from one scene; loading that
// scene again must not make second copies of them. KeepAliveOnce keeps the
// component's whole tree across scene loads, unless a component of its type
// already lives there: then this copy's tree is switched off at once (so that
// nothing in it starts, updates or draws) and destroyed, and it returns false.
#pragma once

class Component;

bool KeepAliveOnce(Component& component);
