/*
 * Plays one wave at a time through a QAudioSink. PlayWave parses on the calling thread, claims
 * `playing_` atomically and queues Start onto this object's thread. Start builds a buffer and
 * sink, keeps them as a Voice, and arms a timer for the sound's length that clears `playing_` only
 * if its generation is still current. Release tears down a voice when its sink goes idle or fails.
 * StopAll bumps the generation, so pending timers do nothing, and releases every voice. Volume
 * changes reach every live sink.
 */
#include "platform/qt/QtFrameSound.h"

#include "platform/OutputVolume.h"
#include "platform/qt/MediaBackend.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>
#include <QTimer>
#include <algorithm>

namespace vm {
namespace {

QAudioFormat::SampleFormat QtSampleFormat(WaveSampleType type)
{
    switch (type) {
    case WaveSampleType::UInt8:
        return QAudioFormat::UInt8;
    case WaveSampleType::Int16:
        return QAudioFormat::Int16;
    case WaveSampleType::Int32:
        return QAudioFormat::Int32;
    case WaveSampleType::Float:
        return QAudioFormat::Float;
    }
    // Reached only by a value outside the four listed types.
    return QAudioFormat::Unknown;
}

} // namespace

QtFrameSound::QtFrameSound(QObject* parent) : QObject(parent)
{
    volumeSubscription_ = OutputVolume::Program().Subscribe([this](double level) {
        // Run on this object's thread, where voices_ lives, whatever thread the level change came
        // from.
        QMetaObject::invokeMethod(this, [this, level] {
            for (const Voice& voice : voices_)
                voice.sink->setVolume(LinearVolume(level));
        });
    });
}

QtFrameSound::~QtFrameSound()
{
    OutputVolume::Program().Unsubscribe(volumeSubscription_);
    StopVoices();
}

bool QtFrameSound::PlayWave(std::shared_ptr<const std::vector<uint8_t>> wave)
{
    if (!wave)
        return false;
    const std::optional<WaveData> sound = ParseWave(*wave);
    if (!sound || sound->samples.empty())
        return false;
    bool idle = false;
    // The flag goes from false to true only if no sound is busy; of two concurrent callers only
    // one wins.
    if (!playing_.compare_exchange_strong(idle, true))
        return false; // the sound that plays goes on; this one yields
    QMetaObject::invokeMethod(
        this, [this, wave, sound = *sound] { Start(wave, sound); }, Qt::QueuedConnection);
    return true;
}

void QtFrameSound::StopAll()
{
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Bumping the generation makes any busy timer still pending from earlier sounds do
            // nothing.
            ++generation_;
            StopVoices();
            playing_ = false;
        },
        Qt::QueuedConnection);
}

void QtFrameSound::Start(std::shared_ptr<const std::vector<uint8_t>> wave, WaveData sound)
{
    // A StopAll queued between PlayWave and Start has already cleared `playing_`, so this sound
    // never starts.
    if (!playing_ || !HasSoundOutput())
        return; // stopped before it began, or nowhere to play
    QAudioFormat format;
    format.setSampleFormat(QtSampleFormat(sound.format.sampleType));
    format.setChannelCount(sound.format.channels);
    format.setSampleRate(sound.format.sampleRate);

    auto* buffer = new QBuffer(this);
    // fromRawData does not copy; the `wave` stored in the Voice keeps the bytes alive until
    // Release.
    buffer->setData(QByteArray::fromRawData(reinterpret_cast<const char*>(sound.samples.data()),
                                            qsizetype(sound.samples.size())));
    buffer->open(QIODevice::ReadOnly);
    auto* sink = new QAudioSink(QMediaDevices::defaultAudioOutput(), format, this);
    sink->setVolume(LinearVolume(OutputVolume::Program().Level()));
    voices_.push_back({sink, buffer, std::move(wave)});
    connect(sink, &QAudioSink::stateChanged, this, [this, sink](QAudio::State state) {
        // Idle: every sample was handed over. Stopped on its own: an error.
        if (state == QAudio::IdleState || (state == QAudio::StoppedState && sink->error() != QAudio::NoError))
            Release(sink);
    });
    sink->start(buffer);

    const unsigned generation = ++generation_;
    // durationForBytes gives microseconds; e.g. 176400 bytes of 44100 Hz 16-bit stereo is 1000000
    // µs, so 1000 ms.
    const qint64 lengthMs = format.durationForBytes(qint32(sound.samples.size())) / 1000;
    QTimer::singleShot(int(lengthMs), this, [this, generation] {
        if (generation == generation_)
            playing_ = false;
    });
    // A sink that failed at start is dropped at once, and `playing_` is cleared so that the next
    // PlayWave can start.
    if (sink->error() != QAudio::NoError) {
        Release(sink);
        playing_ = false;
    }
}

void QtFrameSound::Release(QAudioSink* sink)
{
    const auto voice = std::find_if(voices_.begin(), voices_.end(), [sink](const Voice& v) { return v.sink == sink; });
    if (voice == voices_.end())
        return;
    // Disconnected first, so the state change from stop() cannot call Release again for this
    // voice.
    voice->sink->disconnect(this);
    voice->sink->stop();
    // Deferred deletion, because Release can run inside the sink's own stateChanged signal.
    voice->sink->deleteLater();
    voice->buffer->deleteLater();
    voices_.erase(voice);
}

void QtFrameSound::StopVoices()
{
    // Each round erases the front voice, since its sink is always found, so the loop ends.
    while (!voices_.empty())
        Release(voices_.front().sink);
}

} // namespace vm
