/** Longest pause between two keys of one scan: scanners type far faster than people. */
const SCAN_KEY_GAP_MS = 50;
const MIN_CODE_LENGTH = 3;

/**
 * Tells a barcode scanner's keystrokes (a quick burst ended by Enter) from typing. Feed every
 * key with its time; a finished scan answers its code.
 */
export class ScanBuffer {
  private text = '';
  private last = -Infinity;

  key(key: string, at: number): string | null {
    const quick = at - this.last <= SCAN_KEY_GAP_MS;
    this.last = at;
    if (key === 'Enter') {
      const code = quick && this.text.length >= MIN_CODE_LENGTH ? this.text : null;
      this.text = '';
      return code;
    }
    if (key.length !== 1) return null;
    this.text = quick ? this.text + key : key;
    return null;
  }
}
