/*
 * Clears the override capabilities from the calling thread's effective set on construction and
 * writes the saved set back on destruction, so both must run on the same thread.
 */
#include "FilePermissionsApply.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// The capabilities that override file permissions.
constexpr unsigned kOverrides = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER);

bool GetCaps(__user_cap_data_struct (&data)[2])
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return syscall(SYS_capget, &header, data) == 0;
}

bool SetCaps(__user_cap_data_struct (&data)[2])
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return syscall(SYS_capset, &header, data) == 0;
}

} // namespace

FilePermissionsApply::FilePermissionsApply()
{
    __user_cap_data_struct caps[2]{};
    if (!GetCaps(caps))
        return;
    m_effective[0] = caps[0].effective;
    m_effective[1] = caps[1].effective;
    if ((caps[0].effective & kOverrides) == 0) {
        m_applies = true;
        return;
    }
    // The mask is 14 (bits 1, 2 and 3), all in the first word; the permitted set is untouched,
    // which lets the destructor raise them again.
    caps[0].effective &= ~kOverrides;
    if (!SetCaps(caps))
        return;
    // Set before the re-read, so the destructor restores even when that check fails.
    m_restore = true;
    __user_cap_data_struct now[2]{};
    m_applies = GetCaps(now) && (now[0].effective & kOverrides) == 0;
}

FilePermissionsApply::~FilePermissionsApply()
{
    if (!m_restore)
        return;
    __user_cap_data_struct caps[2]{};
    if (!GetCaps(caps))
        return;
    caps[0].effective = m_effective[0];
    caps[1].effective = m_effective[1];
    SetCaps(caps);
}
