#pragma once

namespace platform {
class Device;
}

// Thousands of vertices transformed in a second; 0 when it cannot be measured. Takes a little over half a second.
int MeasureVertexRate(platform::Device& device);
