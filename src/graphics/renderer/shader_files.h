#pragma once

namespace platform {
class ProgramCache;
}
struct PixelShaderDesc;
struct VertexShaderDesc;

// A file that cannot be read or compiled gets a log line, and leaves the record at fixed function.
void CreateVertexShader(VertexShaderDesc& desc, platform::ProgramCache& programs);
void CreatePixelShader(PixelShaderDesc& desc, platform::ProgramCache& programs);

void DeleteVertexShader(VertexShaderDesc& desc, platform::ProgramCache& programs);
void DeletePixelShader(PixelShaderDesc& desc, platform::ProgramCache& programs);
