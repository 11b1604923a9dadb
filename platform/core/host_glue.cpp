/*
 * Holds the process's one host record, made empty on the first call.
 */
#include "platform/core/host_glue.h"

namespace shell {

HostGlue& hostGlue()
{
    static HostGlue glue;
    return glue;
}

}  // namespace shell
