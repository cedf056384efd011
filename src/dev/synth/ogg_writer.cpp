/*
 * Encodes float channels as Ogg Vorbis in a single pass: headers first, then audio in chunks
 * through analysis, packets and pages to the file. Once the encoder is set up, a failed write
 * clears a flag instead of returning, so the cleanup at the end still runs.
 */
#include "ogg_writer.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace synth {

namespace {

bool write_pages(ogg_stream_state& stream, std::FILE* file, bool flush) {
  ogg_page page;
  // Pageout yields a page once enough data has gathered, while flush also forces out a partly
  // filled one.
  while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
    if (std::fwrite(page.header, 1, page.header_len, file) != static_cast<size_t>(page.header_len) ||
        std::fwrite(page.body, 1, page.body_len, file) != static_cast<size_t>(page.body_len)) {
      return false;
    }
  }
  return true;
}

}  // namespace

bool write_ogg(const std::string& path, const std::vector<const Mono*>& channels, float quality,
               uint32_t serial) {
  const int count = static_cast<int>(channels.size());
  if (count < 1 || count > 2) return false;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
  if (!file) return false;

  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, count, SAMPLE_RATE, quality) != 0) {
    vorbis_info_clear(&info);
    return false;
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_comment_add_tag(&comment, "ENCODER", "cupid-synth");
  vorbis_dsp_state dsp;
  vorbis_block block;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, static_cast<int>(serial));

  ogg_packet header, header_comment, header_code;
  vorbis_analysis_headerout(&dsp, &comment, &header, &header_comment, &header_code);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &header_comment);
  ogg_stream_packetin(&stream, &header_code);
  // Flushing here makes the audio start on a fresh page, as the Vorbis mapping for Ogg requires.
  bool ok = write_pages(stream, file.get(), true);

  // The first channel sets the length for both, so a second one must be just as long.
  const size_t frames = channels[0]->size();
  const size_t chunk = 4096;
  for (size_t at = 0; ok; at += chunk) {
    // A last pass with n at 0 is needed even when the length is a multiple of the chunk. 10000
    // frames go in as 4096, 4096, 1808 and then 0.
    const size_t n = at < frames ? std::min(chunk, frames - at) : 0;
    if (n > 0) {
      float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
      for (int c = 0; c < count; ++c) std::copy_n(channels[c]->data() + at, n, buffer[c]);
    }
    vorbis_analysis_wrote(&dsp, static_cast<int>(n));  // 0 marks the end of the stream
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
        ogg_stream_packetin(&stream, &packet);
        ok = ok && write_pages(stream, file.get(), false);
      }
    }
    if (n == 0) break;
  }
  ok = ok && write_pages(stream, file.get(), true);

  // Teardown runs in reverse order of setup, because the block refers to the dsp state and that to
  // the info.
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return ok;
}

}  // namespace synth
