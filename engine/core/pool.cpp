#include "engine/core/pool.h"

#include <cstdlib>
#include <new>
#include <vector>

namespace reef::detail {
namespace {

// Classes of 8 bytes (see the header for why every block is aligned enough). A slab comes from malloc,
// which aligns it for any ordinary type (kPoolMaxAlign); the first block of a class sits at its start.
constexpr size_t kGranule = 8;
constexpr size_t kMaxPooled = 1024;
constexpr size_t kClasses = kMaxPooled / kGranule;
constexpr size_t kSlabBytes = 64 * 1024;
static_assert(kMaxPooled % kPoolMaxAlign == 0 && kSlabBytes % kPoolMaxAlign == 0);

struct FreeNode {
    FreeNode* next;
};

struct SizeClass {
    FreeNode* free = nullptr;
    char* bump = nullptr;  // unused tail of the newest slab
    char* end = nullptr;
};

struct Pool {
    SizeClass classes[kClasses];
    std::vector<void*> slabs;
    ~Pool() {
        for (void* s : slabs) std::free(s);
    }
};

Pool& GetPool() {
    // Never destroyed: components of a static engine may be freed during program exit.
    static Pool* pool = new Pool();
    return *pool;
}

}  // namespace

void* PoolAllocate(size_t size) {
    if (size == 0) size = 1;
    if (size > kMaxPooled) {
        if (void* p = std::malloc(size)) return p;
        throw std::bad_alloc();
    }
    const size_t cls = (size + kGranule - 1) / kGranule - 1;
    const size_t bytes = (cls + 1) * kGranule;
    SizeClass& sc = GetPool().classes[cls];
    if (sc.free) {
        FreeNode* n = sc.free;
        sc.free = n->next;
        return n;
    }
    if (sc.bump + bytes > sc.end || !sc.bump) {
        char* slab = static_cast<char*>(std::malloc(kSlabBytes));
        if (!slab) throw std::bad_alloc();
        GetPool().slabs.push_back(slab);
        sc.bump = slab;
        sc.end = slab + kSlabBytes;
    }
    void* p = sc.bump;
    sc.bump += bytes;
    return p;
}

void PoolFree(void* p, size_t size) noexcept {
    if (!p) return;
    if (size == 0) size = 1;
    if (size > kMaxPooled) {
        std::free(p);
        return;
    }
    const size_t cls = (size + kGranule - 1) / kGranule - 1;
    SizeClass& sc = GetPool().classes[cls];
    auto* n = static_cast<FreeNode*>(p);
    n->next = sc.free;
    sc.free = n;
}

}  // namespace reef::detail
