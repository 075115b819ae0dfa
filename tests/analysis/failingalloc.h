// One allocation made to fail, the way a full heap makes it fail: the
// analysis tests replace the global allocation functions (failingalloc.cpp).
#pragma once

namespace vornak::test {

// The next call of operator new (any form but the aligned ones) fails:
// std::bad_alloc, or nullptr for the nothrow forms.
void FailNextAllocation();

// True while the failure armed above has not been used up.
bool AllocationFailurePending();

} // namespace vornak::test
