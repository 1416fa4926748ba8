/*
 * Small helpers around Qt Multimedia's back-end choice, device list and volume scale.
 */
#include "platform/qt/MediaBackend.h"

#include <QAudioDevice>
#include <QMediaDevices>

#include <QAudio>
#include <cstdlib>

namespace vm {

// An overwrite flag of 0 keeps any value that QT_MEDIA_BACKEND already has.
void PrepareMediaBackend() { setenv("QT_MEDIA_BACKEND", "ffmpeg", /*overwrite=*/0); }

bool HasSoundOutput() { return !QMediaDevices::audioOutputs().isEmpty(); }

float LinearVolume(double perceivedLevel)
{
    return QAudio::convertVolume(float(perceivedLevel), QAudio::LogarithmicVolumeScale, QAudio::LinearVolumeScale);
}

} // namespace vm
