/*
 * Feeds the frames of one video decoder into one slot of the texture table. The slot is kept
 * rather than the texture, and is looked up again at each update, so a texture that is no longer
 * found just gets no frame.
 */
#include "graphics/renderer/video_texture.h"

#include "core/log.h"
#include "graphics/command_records.h"
#include "graphics/renderer/texture_table.h"

void VideoTexture::Open(const VideoRecord& record, const TextureTable& textures) {
  // Comes first so that a failed open does not leave the previous video playing.
  Close();
  slot_ = record.texture ? record.texture->slot : kNoSlot;
  if (const platform::Texture* texture = textures.Find(slot_)) {
    // Decoding to the texture's own size lets Update write a frame as a whole level.
    decoder_ = platform::VideoDecoder::Open(record.fileName, texture->Shape().size);
  }
  if (!decoder_) LogPrintf("Cannot play the video %s\n", record.fileName.c_str());
}

void VideoTexture::Close() { decoder_.reset(); }

void VideoTexture::Run() {
  if (decoder_) decoder_->Play();
}

void VideoTexture::Stop() {
  if (decoder_) decoder_->Stop();
}

void VideoTexture::SetPosition(double seconds) {
  if (decoder_) decoder_->Seek(seconds);
}

bool VideoTexture::IsEnded() { return decoder_ && decoder_->TakeEnded(); }

void VideoTexture::Update(const TextureTable& textures) {
  platform::Texture* texture = textures.Find(slot_);
  // TakeFrame is asked last, so no frame is taken while there is no texture to receive it.
  if (!decoder_ || !texture || !decoder_->TakeFrame(frame_)) return;
  texture->Write(0, 0, frame_);
  // The smaller levels still hold the picture from before the video.
  texture->SetMipMapped(false);
}
