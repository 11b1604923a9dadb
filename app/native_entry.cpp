#include "app/native_entry.h"

#include "app/game_application.h"
#include "engine/core/log.h"

// Called once by the host's glue when the activity asks for its GL context
// attributes. The application lives as long as the process.
void appNativeEntry(void* /*hostEnv*/, void* /*hostActivity*/)
{
    engine::androidLog('D', "main", "appNativeEntry: creating the application");
    new GameApplication();  // NOLINT: becomes the current application, never freed
}
