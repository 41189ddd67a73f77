import { useEffect, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { toast } from '../../services/toast';

export const VOICE_LIMIT_SECONDS = 600;
export const VIDEO_LIMIT_SECONDS = 300;

/** Records voice or video from the machine's devices, stopping by itself at the limit. */
export function useRecorder(kind: 'audio' | 'video', onRecorded: (file: File) => void) {
  const { t } = useTranslation();
  const [seconds, setSeconds] = useState(0);
  const [recording, setRecording] = useState(false);
  const [stream, setStream] = useState<MediaStream | null>(null);
  const recorder = useRef<MediaRecorder | null>(null);
  const limit = kind === 'audio' ? VOICE_LIMIT_SECONDS : VIDEO_LIMIT_SECONDS;

  const stop = () => {
    if (recorder.current?.state === 'recording') recorder.current.stop();
  };

  useEffect(() => {
    if (!recording) return;
    const started = Date.now();
    const timer = setInterval(() => {
      const passed = (Date.now() - started) / 1000;
      setSeconds(passed);
      if (passed >= limit) stop();
    }, 250);
    return () => clearInterval(timer);
  }, [recording, limit]);

  useEffect(() => () => stop(), []);

  const start = async () => {
    if (typeof MediaRecorder === 'undefined' || !navigator.mediaDevices?.getUserMedia) {
      toast.error(t('composer.recorder_unsupported'));
      return;
    }
    let media: MediaStream;
    try {
      media = await navigator.mediaDevices.getUserMedia(kind === 'audio' ? { audio: true } : { audio: true, video: true });
    } catch {
      toast.error(t(kind === 'audio' ? 'composer.mic_denied' : 'composer.camera_denied'));
      return;
    }
    const chunks: Blob[] = [];
    const next = new MediaRecorder(media);
    next.ondataavailable = (event) => event.data.size && chunks.push(event.data);
    next.onstop = () => {
      media.getTracks().forEach((track) => track.stop());
      setRecording(false);
      setStream(null);
      const type = next.mimeType || (kind === 'audio' ? 'audio/webm' : 'video/webm');
      const stamp = new Date().toISOString().replace(/[:.]/g, '-');
      if (chunks.length) onRecorded(new File(chunks, `${kind === 'audio' ? 'voice' : 'video'}-${stamp}.webm`, { type }));
    };
    recorder.current = next;
    setSeconds(0);
    setStream(media);
    setRecording(true);
    next.start(1000);
  };

  return { recording, seconds, stream, start, stop };
}
