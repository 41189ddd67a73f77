/** Offers a file as a download. */
export function saveFile(blob: Blob, name: string): void {
  const url = URL.createObjectURL(blob);
  const link = document.createElement('a');
  link.href = url;
  link.download = name;
  document.body.appendChild(link);
  link.click();
  link.remove();
  // The download takes the address on the next turn; release it a little later.
  setTimeout(() => URL.revokeObjectURL(url), 1000);
}
