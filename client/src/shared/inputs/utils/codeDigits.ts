/** The digits of a typed or pasted text, cut to the code's length. */
export function codeDigits(text: string, length: number): string[] {
  return text.replace(/\D/g, '').slice(0, length).split('');
}

/** "MM:SS" for a countdown in seconds. */
export function formatCountdown(seconds: number): string {
  const safe = Math.max(0, Math.floor(seconds));
  const mm = String(Math.floor(safe / 60)).padStart(2, '0');
  const ss = String(safe % 60).padStart(2, '0');
  return `${mm}:${ss}`;
}
