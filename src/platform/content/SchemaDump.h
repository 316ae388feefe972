#pragma once

#include <string>

namespace vel {

// Every registered component class as JSON, for the content tools: its fields (kind, enumeration
// names, the component class a reference holds, whether the content must set it) and its operations
// (the kind of argument each takes). Sorted by name, one field or operation a line, so that a change
// to a Describe() is a readable change to the dump.
std::string SchemaJson();

}  // namespace vel
