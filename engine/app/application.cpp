/*
 * Stores the start-up values and filters resolution requests.
 */
#include "engine/app/application.h"

namespace reef {

Application::Application(std::string dataDirectory, Platform platform)
    : m_dataDirectory(std::move(dataDirectory)), m_platform(platform) {}

void Application::RequestResolution(int width, int height, bool fullScreen) {
    // A zero or negative size leaves any earlier request standing.
    if (width <= 0 || height <= 0) return;
    m_resolution = ResolutionRequest{width, height, fullScreen};
}

}  // namespace reef
