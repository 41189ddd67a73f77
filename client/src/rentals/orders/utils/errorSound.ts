/** A short low beep for a refused action; silent where the page cannot play sound. */
export function playErrorSound(): void {
  const Context = (window as { AudioContext?: typeof AudioContext }).AudioContext;
  if (!Context) return;
  try {
    const audio = new Context();
    const tone = audio.createOscillator();
    const volume = audio.createGain();
    tone.type = 'square';
    tone.frequency.value = 220;
    volume.gain.value = 0.05;
    tone.connect(volume).connect(audio.destination);
    tone.start();
    tone.stop(audio.currentTime + 0.18);
    tone.onended = () => void audio.close().catch(() => undefined);
  } catch {
    // No audio device: the toast still tells the user.
  }
}
